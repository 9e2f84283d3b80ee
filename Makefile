# The two commands a newcomer needs: `make run` and `make test`.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: setup build test check format-check lint unit quick e2e test-asan fuzz fuzz-smoke run bench format \
        clean

setup:
	scripts/setup.sh

build: setup
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

unit: build
	ctest --preset $(PRESET) -j $(JOBS)

# The tests labelled quick, a few seconds in all: what to run after every change.
quick: build
	ctest --preset $(PRESET) -j $(JOBS) -L quick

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

# Every reader under libFuzzer (fuzz/): `make fuzz FUZZ_SECONDS=600` runs each target that long,
# as many at a time as there are cores; fuzz-smoke runs each for 10 s, so that a regression in
# a reader shows at once. A finding fails the command and stays in build/fuzz/crashes/.
FUZZ_SECONDS ?= 600
fuzz: setup
	scripts/fuzz.sh $(FUZZ_SECONDS) $(JOBS)

fuzz-smoke: setup
	scripts/fuzz.sh --smoke $(JOBS)

# The C++ in the repository's format, and the page's and the browser tests' JavaScript free of
# what ESLint finds (eslint.config.js): before anything is built, since they take seconds.
check: format-check lint

format-check: setup
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

lint: setup
	npx --no-install eslint .

# The Debian package of the installed programs, rillenfix_<version>_<arch>.deb, made by CPack from
# the install rules and put at the top of the tree; package-test checks it and what it installs.
.PHONY: package package-test
package: build
	rm -f $(BUILD)/rillenfix_*.deb
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/rillenfix_*.deb .

package-test: package
	scripts/package-test.sh $(BUILD)

test: check unit e2e package-test test-asan fuzz-smoke

run: build
	scripts/run-demo.sh $(BUILD)

bench: build
	scripts/bench.sh $(BUILD)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
