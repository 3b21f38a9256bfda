# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: deps build run test test-default test-asan test-fuzz bench clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/apps/dudod/dudod $(RUN_ARGS)

test: deps test-default test-asan test-fuzz

test-default:
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --preset asan

# Each decoder's fuzz target, a few seconds over its seed corpus (copied, so
# the checked-in seeds stay as they are).
FUZZ_TARGETS := binary_fuzz json_fuzz bson_fuzz lz4_fuzz tagged_fuzz xml_node_fuzz
FUZZ_TARGETS += data_table_fuzz
FUZZ_TARGETS += json_record_diff_fuzz
FUZZ_TARGETS += data_split_fuzz
test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	for t in $(FUZZ_TARGETS); do \
	  rm -rf build/fuzz/corpus/$$t && mkdir -p build/fuzz/corpus/$$t && cp fuzz/corpus/$$t/* build/fuzz/corpus/$$t/ && \
	  ./build/fuzz/fuzz/$$t -max_total_time=5 -max_len=4096 -print_final_stats=0 build/fuzz/corpus/$$t || exit 1; \
	done

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	for b in build/bench/bench/*_bench; do $$b; done

clean:
	rm -rf build
