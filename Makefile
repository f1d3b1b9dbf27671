# A thin front end over the CMake presets.
PRESET ?= default
BUILD := build/$(PRESET)
PRICES ?= 1 2 3 4 5 6 7 8 9 10

.PHONY: build demo test bench clean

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
	ctest --preset $(PRESET)

clean:
	rm -rf build

# The benchmark; data goes to build/bench-data (about 2 GB, kept between runs).
bench: build
	bench/futtat.sh $(BUILD)
