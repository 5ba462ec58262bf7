# The front door: make play, make test, make bench.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test bench deps build build-asan test-asan fuzz clean

play: build
	./build/zibozabo

test: build
	ctest --preset default -j $(JOBS)
	$(MAKE) --no-print-directory fuzz

bench: build
	@for b in build/bench/zz_bench_* build/bench/*/zz_bench_*; do \
	  [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2 || true; done

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

# A few seconds of every fuzz target, with ASan; FUZZ_SECONDS=600 for a long run.
FUZZ_SECONDS ?= 5
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	@for f in build-fuzz/fuzz/zz_fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 >"$$f.log" 2>&1 \
	    || { tail -n 40 "$$f.log"; exit 1; }; \
	  grep -E 'stat::number_of_executed_units' "$$f.log"; \
	done

clean:
	rm -rf build build-asan build-fuzz
