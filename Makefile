# A thin front end over the CMake presets.
PRESET ?= default
BUILD := build/$(PRESET)
PRICES ?= 1 2 3 4 5 6 7 8 9 10

.PHONY: build demo test check san tsan valgrind fuzz bench install uninstall package windows windows-test clean

build:
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

# Both programs on the sample week, with the prices typed in.
demo: build
	@echo '$$ printf "examples/het.txt\n$(PRICES)\n" | Mosrel'
	@printf 'examples/het.txt\n$(PRICES)\n' | $(BUILD)/Mosrel
	@echo
	@echo '$$ printf "examples/het.txt\n$(PRICES)\n" | Mosrel2'
	@printf 'examples/het.txt\n$(PRICES)\n' | $(BUILD)/Mosrel2

test: build
	@grep -q '^MOSREL_TESZTEK:INTERNAL=ON' $(BUILD)/CMakeCache.txt || \
	  { echo "The tests need GoogleTest, which was not found: install libgtest-dev, then rm -rf $(BUILD) and make test"; exit 1; }
	ctest --preset $(PRESET)

check: test

# The whole suite with AddressSanitizer and UndefinedBehaviorSanitizer.
san:
	$(MAKE) test PRESET=san

# The tests of the reading ahead on threads with ThreadSanitizer.
tsan:
	$(MAKE) build PRESET=tsan
	ctest --preset tsan -j4

# The end-to-end cases with every program run under valgrind's memcheck.
valgrind:
	$(MAKE) build PRESET=valgrind
	ctest --preset valgrind -j4

# A bounded fuzzing session on the line parser (clang). New inputs go to
# build/fuzz/korpusz, a crash to build/fuzz/crash-*; the committed corpus
# in fuzz/korpusz is read, not written.
FUZZ_SECONDS ?= 30
fuzz:
	$(MAKE) build PRESET=fuzz
	mkdir -p build/fuzz/korpusz
	build/fuzz/fuzz/sor_fuzz -max_total_time=$(FUZZ_SECONDS) -dict=fuzz/sor.dict \
	  -artifact_prefix=build/fuzz/ build/fuzz/korpusz fuzz/korpusz

PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes what the last make install put in place.
uninstall:
	cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P cmake/eltavolit.cmake

package: build
	cd $(BUILD) && cpack -G DEB

# The Windows programs, cross-built with mingw-w64, and a zip of them.
windows:
	$(MAKE) build PRESET=windows
	cd build/windows && cpack -G ZIP

# Their tests under wine, with one wine server kept for the whole stage:
# the unit tables cross-built, then both programs' end-to-end tables from a
# Linux build of the harness, run against the .exe.
export WINEPREFIX := $(CURDIR)/build/wine-elotag
windows-test: windows
	$(MAKE) build PRESET=wine
	WINEDEBUG=-all /usr/lib/wine/wineserver -p || true  # one may be running already
	WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= /usr/lib/wine/wine64 wineboot --init > /dev/null 2>&1
	ctest --preset windows -j4 && ctest --preset wine -j4; kod=$$?; /usr/lib/wine/wineserver -k; exit $$kod

clean:
	rm -rf build

# The benchmark; data goes to build/bench-data (about 6 GB, kept between runs).
bench: build
	bench/futtat.sh $(BUILD)
