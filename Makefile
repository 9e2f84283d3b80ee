# The two commands a newcomer needs: `make run` and `make test`.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: setup build test unit e2e test-asan run bench format clean

setup:
	scripts/setup.sh

build: setup
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

unit: build
	ctest --preset $(PRESET) -j $(JOBS)

e2e: build
	@if [ -d tests/e2e ] && ls tests/e2e/*.test.mjs >/dev/null 2>&1; then \
	  RF_BUILD=$(BUILD) node --test --test-concurrency=1 tests/e2e/; \
	fi

# The C++ tests once more under the address and undefined-behaviour sanitizers, so that a memory
# fault the ordinary build happens to survive cannot land unseen.
test-asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

test: unit e2e test-asan

run: build
	scripts/run-demo.sh $(BUILD)

bench: build
	scripts/bench.sh $(BUILD)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
