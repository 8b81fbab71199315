# Builds the build trees named as goals side by side under one make, whose
# jobs they share (scripts/trees.sh): no more compilers run at once than
# make's -j allows, where separate builds of each tree would run that many
# each and slow each other down. Says how each build ended and how long it
# took, as scripts/parts.sh does; the log of TREE is build/logs/build-TREE.log.
# Usage: make -j N -f scripts/trees.mk ROOT=<project folder> TREE...

.PHONY: $(MAKECMDGOALS)
$(MAKECMDGOALS):
	+@started=$$(date +%s); log="$(ROOT)/build/logs/build-$@.log"; \
	if $(MAKE) --no-print-directory -C "$(ROOT)/build/$@" >"$$log" 2>&1; then \
	  printf '  %-22s ok      %4s s\n' "build-$@" $$(($$(date +%s) - started)); \
	else \
	  printf '  %-22s FAILED  %4s s  (%s)\n' "build-$@" $$(($$(date +%s) - started)) "$$log"; \
	  tail -n 60 "$$log" | sed 's/^/    | /'; exit 1; \
	fi
