# A thin front end over the CMake presets.
PRESET ?= default
BUILD := build/$(PRESET)
PRICES ?= 1 2 3 4 5 6 7 8 9 10

# Debian 12's packages for a build, and those every test needs on top.
# Missing ones are installed through apt-get (as root, or through a sudo
# that asks for no password); APT=no only names them.
APT ?= yes
PACKAGES_BUILD := cmake ninja-build g++
PACKAGES_TEST := libgtest-dev mawk build-essential dpkg-dev debhelper file lintian mandoc man-db locales
PACKAGES_CLANG := clang libclang-rt-14-dev
PACKAGES_VALGRIND := valgrind
PACKAGES_WINDOWS := g++-mingw-w64-x86-64-posix zip
# clang too, where CXX names it (CC=clang CXX=clang++ make san or package).
PACKAGES_CXX := $(if $(findstring clang,$(CXX)),$(PACKAGES_CLANG))
SETUP = @APT=$(APT) sh cmake/csomagok.sh

# Builds of the same commit are bit-identical: the time stamps they write
# are the last commit's unless one is given.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2> /dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: build demo test check san san-clang tsan valgrind fuzz bench install uninstall dist package windows windows-test web web-test web-bench reproducible clean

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

# Every test, as many at a time as the machine has processors (JOBS=1
# runs them one after another); the checks that could not run here are
# named at the end.
JOBS ?= $(shell nproc 2> /dev/null || echo 1)
test:
	$(SETUP) $(PACKAGES_BUILD) $(PACKAGES_TEST)
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)
	@# A build configured before GoogleTest was there looks for it again.
	@grep -q '^MOSREL_TESZTEK:INTERNAL=ON' $(BUILD)/CMakeCache.txt || cmake --preset $(PRESET) > /dev/null
	@grep -q '^MOSREL_TESZTEK:INTERNAL=ON' $(BUILD)/CMakeCache.txt || \
	  { echo "The tests need GoogleTest, which was not found: apt-get install libgtest-dev"; exit 1; }
	@$(MAKE) --no-print-directory build
	ctest --preset $(PRESET) -j$(JOBS) --output-junit kihagyott.xml; kod=$$?; sh tests/kihagyott.sh $(BUILD)/kihagyott.xml || kod=1; exit $$kod

check: test

# The whole suite with AddressSanitizer and UndefinedBehaviorSanitizer.
san:
	$(SETUP) $(PACKAGES_CXX)
	$(MAKE) test PRESET=san

# The same built with clang, whose sanitizers differ from gcc's.
san-clang:
	$(SETUP) $(PACKAGES_CLANG)
	$(MAKE) test PRESET=san-clang

# The tests of the chunks run on threads with ThreadSanitizer.
tsan:
	$(SETUP) $(PACKAGES_BUILD) libgtest-dev
	$(MAKE) build PRESET=tsan
	ctest --preset tsan -j4

# The end-to-end cases with every program run under valgrind's memcheck.
valgrind:
	$(SETUP) $(PACKAGES_BUILD) $(PACKAGES_TEST) $(PACKAGES_VALGRIND)
	$(MAKE) build PRESET=valgrind
	ctest --preset valgrind -j4

# A bounded fuzzing session on the line parser (clang). New inputs go to
# build/fuzz/korpusz, a crash to build/fuzz/crash-*; the committed corpus
# in fuzz/korpusz is read, not written.
FUZZ_SECONDS ?= 30
fuzz:
	$(SETUP) $(PACKAGES_CLANG)
	$(MAKE) build PRESET=fuzz
	mkdir -p build/fuzz/korpusz
	build/fuzz/fuzz/sor_fuzz -max_total_time=$(FUZZ_SECONDS) -dict=fuzz/sor.dict \
	  -artifact_prefix=build/fuzz/ build/fuzz/korpusz fuzz/korpusz

PREFIX ?= /usr/local
# The install keeps a record of what it put in place, in the tree it
# installs into, which make uninstall (with the same PREFIX and DESTDIR)
# removes, and nothing else; blanks in either are kept.
install: build
	cmake "-DEPITES=$(BUILD)" "-DPREFIX=$(PREFIX)" "-DDESTDIR=$(DESTDIR)" -P cmake/telepit.cmake

uninstall:
	cmake "-DPREFIX=$(PREFIX)" "-DDESTDIR=$(DESTDIR)" "-DREGI_NAPLO=$(BUILD)/telepitve.txt" -P cmake/eltavolit.cmake

# The release from the last commit, in build/dist: the upstream tarball
# mosrel_VERSION.orig.tar.gz and the Debian source package made from it,
# which lintian must pass.
dist:
	$(SETUP) git dpkg-dev lintian
	sh cmake/forras.sh . build/dist
	sh cmake/lintian.sh build/dist-lintian build/dist/*.dsc

# The Debian package, built by dpkg-buildpackage (with the tests, unless
# DEB_BUILD_OPTIONS=nocheck) from that source package, in build/deb.
package: dist
	$(SETUP) $(PACKAGES_BUILD) $(PACKAGES_TEST) $(PACKAGES_CXX)
	sh cmake/csomag.sh build/dist/*.dsc build/deb
	@ls build/deb/*.deb

# The Windows programs, cross-built with mingw-w64, and a zip of them.
windows:
	$(SETUP) $(PACKAGES_WINDOWS)
	$(MAKE) build PRESET=windows
	cmake -DEPITES=build/windows -P cmake/zip.cmake

# Their tests under wine, with one wine server kept for the whole stage:
# the unit tables cross-built, then both programs' end-to-end tables from a
# Linux build of the harness, run against the .exe.
export WINEPREFIX := $(CURDIR)/build/wine-elotag
# Wine keeps its server's folder in TMPDIR: in the build tree, not in /tmp.
windows-test: export TMPDIR := $(CURDIR)/build/wine-tmp
windows-test: windows
	$(SETUP) wine64 googletest libgtest-dev
	mkdir -p "$$TMPDIR"
	$(MAKE) build PRESET=wine
	WINEDEBUG=-all /usr/lib/wine/wineserver -p || true  # one may be running already
	WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= setarch -R /usr/lib/wine/wine64 wineboot --init > /dev/null 2>&1
	ctest --preset windows -j4 && ctest --preset wine -j4; kod=$$?; /usr/lib/wine/wineserver -k; exit $$kod

# The browser page, both programs compiled to WebAssembly by emscripten,
# in one file: build/web/index.html. Emscripten's tools find their acorn
# through NODE_PATH, also under a node that is not Debian's.
PACKAGES_WEB := emscripten nodejs
WEB_NODE_PATH := NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
# Emscripten's, node's and chromium's scratch files go into the build tree.
web web-test web-bench: export TMPDIR := $(CURDIR)/build/web-tmp
web:
	$(SETUP) $(PACKAGES_BUILD) $(PACKAGES_WEB)
	mkdir -p "$$TMPDIR"
	@test -f build/web-epites/build.ninja || $(WEB_NODE_PATH) cmake --preset web
	$(WEB_NODE_PATH) cmake --build --preset web
	mkdir -p build/web
	cp build/web-epites/web/index.html build/web/index.html

# The page's tests in headless chromium, driven by puppeteer-core (from
# the npm registry, into build/web-proba) against the console programs.
# npm is installed from Debian only where there is none (a node from
# elsewhere brings its own, which Debian's npm cannot be installed beside).
web-test: web build
	$(SETUP) chromium $(if $(shell command -v npm),,npm)
	sh web/proba.sh build/web-proba web/proba.mjs build/web/index.html $(BUILD)

# The page against the console program on one thread, on a 100 MB file
# with 1% listed (made once in build/web-meres): the times it prints.
web-bench: web build
	$(SETUP) chromium $(if $(shell command -v npm),,npm)
	mkdir -p build/web-meres
	test -f build/web-meres/adat.txt || $(BUILD)/generalo 100000000 1 build/web-meres/adat.txt
	sh web/proba.sh build/web-proba bench/oldal.mjs build/web/index.html $(BUILD) build/web-meres/adat.txt

# Two builds of the last commit in different folders must give the same
# release tarball, source package, .deb files, Windows programs and zip.
reproducible:
	$(SETUP) $(PACKAGES_BUILD) $(PACKAGES_TEST) $(PACKAGES_WINDOWS) git googletest
	sh tests/ismetelheto.sh . build/ismetles

clean:
	rm -rf build

# The benchmark; its data (the files at their default sizes and the split
# floor's slices of them) goes to build/bench-data and is kept between runs.
BENCH_DATA := about 13 GB
bench: build
	$(SETUP) $(PACKAGES_VALGRIND)
	bench/futtat.sh $(BUILD)

# Every target in one line. "packages" are Debian packages the target
# installs when missing (as root, or through a sudo that asks for no
# password); "root" is a target that writes outside this clone.
.PHONY: help
help:
	@echo 'make [TARGET] [PRESET=name] [VARIABLE=value ...]; PRESET picks the build (default: default).'
	@echo 'The packages named are Debian packages a target installs when they are missing, through apt-get'
	@echo 'as root or a sudo that asks for no password (APT=no only names them); nothing else needs root'
	@echo 'but an install into a folder only root may write.'
	@echo '  build         build both programs and the tests into build/PRESET (the default target; packages: cmake ninja-build g++)'
	@echo '  demo          build, then run both programs on examples/het.txt with the prices PRICES'
	@echo '  test, check   build, then run every test, JOBS at a time (default: one a processor; packages: libgtest-dev lintian and others)'
	@echo '  san           every test built with AddressSanitizer and UndefinedBehaviorSanitizer (gcc)'
	@echo '  san-clang     the same built with clang (needs clang and libclang-rt-14-dev)'
	@echo '  tsan          the tests of the chunks run on threads with ThreadSanitizer'
	@echo '  valgrind      the end-to-end tests with every program run under valgrind (needs valgrind)'
	@echo '  fuzz          FUZZ_SECONDS (30) of libFuzzer on the line parser (needs clang and libclang-rt-14-dev)'
	@echo '  bench         the benchmark; $(BENCH_DATA) of data in build/bench-data, kept between runs (mawk and python3 for the comparisons, valgrind for the instruction counts)'
	@echo '  install       install into PREFIX (/usr/local, which needs root; staged under DESTDIR), recording what it wrote in PREFIX/share/doc/mosrel/telepitve.txt'
	@echo '  uninstall     remove exactly what that record lists, given the same PREFIX and DESTDIR (root for /usr/local)'
	@echo '  dist          the release tarball and Debian source package of the last commit, in build/dist/ (packages: git dpkg-dev lintian)'
	@echo '  package       the Debian package, built into build/deb from the source package of make dist (packages: dpkg-dev debhelper lintian and others)'
	@echo '  windows       the Windows programs and their zip, cross-built (packages: g++-mingw-w64-x86-64-posix zip)'
	@echo '  windows-test  the tests of the Windows programs under wine (packages: wine64 googletest)'
	@echo '  web           the browser page, both programs in WebAssembly, into build/web/index.html (packages: emscripten nodejs)'
	@echo '  web-test      the tests of the page in headless chromium against the console programs (packages: chromium npm; puppeteer-core from npm)'
	@echo '  web-bench     the page against the console program on one thread, on a 100 MB file made in build/web-meres'
	@echo '  reproducible  two fresh clones built in different folders must give the same release tarball, source package, .deb, .exe and zip bytes (packages: git zip g++-mingw-w64-x86-64-posix googletest)'
	@echo '  clean         remove build/'
	@echo '  help          this list'
