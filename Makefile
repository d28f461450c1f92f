# Shorthands for the README's two commands:
#   make run    scripts/run    builds, installs for this user, starts the program
#   make test   scripts/test   installs what is missing, builds, runs every test
# make clean removes the build folders, but never a key file: it stops while
# one lies in them (a list kept by an earlier version of the run command, or
# saved by the Windows program tried under Wine in build-windows/Vandorel/,
# whose key file scripts/windows keeps across its rebuilds).

.PHONY: run test clean

run:
	@scripts/run

test:
	@scripts/test

clean:
	@found=$$(find build build-asan build-windows -iname List.dat 2>/dev/null); \
	if [ -n "$$found" ]; then \
	  echo "Not cleaning: these key files would be deleted with the build folders:"; \
	  echo "$$found"; \
	  echo "Move them somewhere safe first (the program keeps its list in ~/.local/lib/vandorel/)."; \
	  exit 1; \
	fi
	rm -rf build build-asan build-windows
