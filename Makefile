# Thin wrapper over CMake: `make demo` builds zarn and runs it on the bundled
# sample archives; `make test` builds and runs every test; `make package`
# makes the .deb and .tar.gz packages in the build folder.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

FUZZ_SECONDS ?= 10

.PHONY: all build demo test test-sanitize windows test-windows bench fuzz install package clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_EXTRA)
	cmake --build $(BUILD) -j $(JOBS) >/dev/null

# Works on copies in a scratch folder, so the bundled files keep their dates;
# zarn expands the quoted wildcards itself.
demo: build
	@scratch=$$(mktemp -d) && cp -r tests/fixtures/real/. "$$scratch" && \
	chmod -R u+w "$$scratch" && cd "$$scratch" && echo "in $$scratch:" && \
	$(CURDIR)/$(BUILD)/zarn -v -s '*/*.lzh' '*/*.exe' '*/*.com'; \
	status=$$?; rm -rf "$$scratch"; exit $$status

test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_EXTRA=-DZARN_SANITIZE=ON

# zarn.exe for Windows, cross-built with MinGW-w64.
windows:
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$(CURDIR)/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-windows -j $(JOBS) >/dev/null

# The Windows unit tests, and the end-to-end suite against zarn.exe, under wine.
test-windows: build
	BUILD=$(BUILD) JOBS=$(JOBS) .ci/windows

bench: build
	$(BUILD)/tests/zarn_bench

# Every fuzz target for FUZZ_SECONDS each, built by clang with libFuzzer,
# AddressSanitizer and UBSan; fails on any finding.
fuzz:
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZARN_FUZZ=ON -DZARN_TESTS=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS) >/dev/null
	tests/fuzz/run build-fuzz $(FUZZ_SECONDS)

install: build
	cmake --install $(BUILD)

package: build
	cd $(BUILD) && cpack -G DEB && cpack -G TGZ

clean:
	rm -rf build build-sanitize build-plain build-fuzz build-windows
