# A thin front end over the CMake presets.
PRESET ?= default
BUILD := build/$(PRESET)
PRICES ?= 1 2 3 4 5 6 7 8 9 10

# Debian 12's packages for a build, and those every test needs on top.
# Missing ones are installed through apt-get (as root, or through a sudo
# that asks for no password); APT=no only names them.
APT ?= yes
PACKAGES_BUILD := cmake ninja-build g++
PACKAGES_TEST := libgtest-dev mawk build-essential dpkg-dev debhelper file lintian mandoc man-db
SETUP = @APT=$(APT) sh cmake/csomagok.sh

# Builds of the same commit are bit-identical: the time stamps they write
# are the last commit's unless one is given.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2> /dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: build demo test check san san-clang tsan valgrind fuzz bench install uninstall package windows windows-test reproducible clean

build:
	$(SETUP) $(PACKAGES_BUILD)
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

# Both programs on the sample week, with the prices typed in.
demo: build
	@echo '$$ printf "examples/het.txt\n$(PRICES)\n" | Mosrel'
	@printf 'examples/het.txt\n$(PRICES)\n' | $(BUILD)/Mosrel
	@echo
	@echo '$$ printf "examples/het.txt\n$(PRICES)\n" | Mosrel2'
	@printf 'examples/het.txt\n$(PRICES)\n' | $(BUILD)/Mosrel2

# Every test; the checks that could not run here are named at the end.
test:
	$(SETUP) $(PACKAGES_BUILD) $(PACKAGES_TEST)
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)
	@# A build configured before GoogleTest was there looks for it again.
	@grep -q '^MOSREL_TESZTEK:INTERNAL=ON' $(BUILD)/CMakeCache.txt || cmake --preset $(PRESET) > /dev/null
	@grep -q '^MOSREL_TESZTEK:INTERNAL=ON' $(BUILD)/CMakeCache.txt || \
	  { echo "The tests need GoogleTest, which was not found: apt-get install libgtest-dev"; exit 1; }
	@$(MAKE) --no-print-directory build
	ctest --preset $(PRESET) --output-junit kihagyott.xml; kod=$$?; sh tests/kihagyott.sh $(BUILD)/kihagyott.xml; exit $$kod

check: test

# The whole suite with AddressSanitizer and UndefinedBehaviorSanitizer.
san:
	$(MAKE) test PRESET=san

# The same built with clang, whose sanitizers differ from gcc's.
san-clang:
	$(MAKE) test PRESET=san-clang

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
# The install keeps its own record of what it put in place, which
# make uninstall removes, and nothing else.
install: build
	cmake -DEPITES=$(BUILD) -DPREFIX=$(PREFIX) -DNAPLO=$(CURDIR)/$(BUILD)/telepitve.txt -P cmake/telepit.cmake

uninstall:
	cmake -DNAPLO=$(CURDIR)/$(BUILD)/telepitve.txt -P cmake/eltavolit.cmake

# The Debian package, built by dpkg-buildpackage (with the tests, unless
# DEB_BUILD_OPTIONS=nocheck) from a copy of the tree in build/deb.
package:
	$(SETUP) $(PACKAGES_BUILD) $(PACKAGES_TEST)
	sh cmake/csomag.sh . build/deb
	@ls build/deb/*.deb

# The Windows programs, cross-built with mingw-w64, and a zip of them.
windows:
	$(SETUP) g++-mingw-w64-x86-64-posix zip
	$(MAKE) build PRESET=windows
	cmake -DEPITES=build/windows -P cmake/zip.cmake

# Their tests under wine, with one wine server kept for the whole stage:
# the unit tables cross-built, then both programs' end-to-end tables from a
# Linux build of the harness, run against the .exe.
export WINEPREFIX := $(CURDIR)/build/wine-elotag
windows-test: windows
	$(SETUP) wine64 googletest libgtest-dev
	$(MAKE) build PRESET=wine
	WINEDEBUG=-all /usr/lib/wine/wineserver -p || true  # one may be running already
	WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= /usr/lib/wine/wine64 wineboot --init > /dev/null 2>&1
	ctest --preset windows -j4 && ctest --preset wine -j4; kod=$$?; /usr/lib/wine/wineserver -k; exit $$kod

# Two builds of the last commit in different folders must give the same
# .deb files, Windows programs and zip.
reproducible:
	$(SETUP) $(PACKAGES_BUILD) $(PACKAGES_TEST) zip g++-mingw-w64-x86-64-posix googletest
	sh tests/ismetelheto.sh . build/ismetles

clean:
	rm -rf build

# The benchmark; data goes to build/bench-data (about 13 GB, kept between runs).
bench: build
	bench/futtat.sh $(BUILD)
