# Thin wrapper over CMake: `make demo` builds zarn and runs it on the bundled
# sample archives; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build demo test test-sanitize bench install clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_EXTRA)
	cmake --build $(BUILD) -j $(JOBS)

# Works on copies in a scratch folder, so the bundled files keep their dates.
demo: build
	@scratch=$$(mktemp -d) && \
	for d in tests/fixtures/real/*/; do \
	  for f in $$d*.lzh $$d*.exe $$d*.com; do \
	    [ -f "$$f" ] && cp "$$f" "$$scratch/$$(basename $$d)-$$(basename $$f)"; \
	  done; \
	done; \
	cd "$$scratch" && echo "in $$scratch:" && $(CURDIR)/$(BUILD)/zarn -v -s *; \
	rm -rf "$$scratch"

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_EXTRA=-DZARN_SANITIZE=ON

bench: build
	$(BUILD)/tests/zarn_bench

install: build
	cmake --install $(BUILD)

clean:
	rm -rf build build-sanitize
