# The two commands of the README: `make play` and `make test`. Both install what
# is missing first (tools/setup.sh), then build with CMake + Ninja.
.PHONY: setup build play test test-normal test-asan bench killtest clean

JOBS ?= $(shell nproc)
WERROR := $(if $(filter true 1 yes,$(CI)),ON,OFF)
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRUSHLINE_WERROR=$(WERROR)

setup:
	@./tools/setup.sh

build: setup
	@cmake -S . -B build $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)

play: build
	./build/crushline $(ARGS)

test: test-normal test-asan

test-normal: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

test-asan: setup
	@cmake -S . -B build-asan $(CMAKE_FLAGS) -DCRUSHLINE_SANITIZE=ON -DCRUSHLINE_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS) --target crushline_tests crushline
	LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: build
	./build/crushline_bench $(ARGS)

# A Debian package of the game in build/ (see cmake/Packaging.cmake).
package: build
	@cmake --build build --target package

killtest: build
	./tools/killtest $(ARGS)

clean:
	rm -rf build build-asan
