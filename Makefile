# The two commands of the README:
#   make run   builds the program and starts it
#   make test  installs what is missing, builds, and runs every test
#              (a normal build and an AddressSanitizer + UBSan build)

JOBS ?= $(shell nproc)

.PHONY: run test build deps clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	./build/vandorel

test: deps
	@scripts/test-all

clean:
	rm -rf build build-asan
