// Start-up cost of the ROM set: loading the synthetic set from a deflated zip
// (read, inflate, CRC-32, assembly), beside the time our decoder and zlib
// take to inflate the same entries and our CRC-32 and zlib's take over the
// same files; at the end both as ratios to zlib. Argument 0 is the pattern set, which
// deflates to almost nothing; argument 1 adds two bits of noise to every
// byte, so that nearly every byte is a literal to decode.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "romset/crc32.h"
#include "romset/inflate.h"
#include "romset/rom_set.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace romset_synth;

// Two zip files are built in /tmp on first use, one per variant, and their packed entries stay in
// memory beside the path. The loading benchmark reads the file, while the inflate and CRC-32
// benchmarks work on the entries, so all of them measure the same data. After the benchmarks, the
// ratios to zlib are taken from those entries too, and only then are the files deleted.
struct deflated_set {
    std::string path;
    std::vector<zip_entry> entries;
};

// Builds one variant from the pattern images: optional noise, split into ROM files, each file
// deflated, all written as one zip. The generator's seed is fixed, so the noisy set is the same in
// every run. A failure ends the process, as no benchmark could go on without its set.
deflated_set make_set(bool noisy) {
    deflated_set d;
    rom_images images = pattern_images();
    if (noisy) {
        std::mt19937 rng(1);
        // Noise is drawn byte by byte, so regions that repeat each other stop matching and have to
        // be copied again below. In the program, 0x25000 takes the byte at 0x25000 & 0x9FFFF =
        // 0x05000, and 0x180010 takes the one at 0x100010. A source is never above its target and
        // maps to itself, so copying upwards in place reads finished bytes.
        for (auto region : {&rom_images::program, &rom_images::tiles, &rom_images::sprites, &rom_images::sound})
            for (uint8_t &b : images.*region) b ^= uint8_t(rng() & 3);
        // keep the program's repeated copies alike
        for (uint32_t a = 0; a < 0x200000; a++)
            images.program[a] = images.program[a < 0x100000 ? a & 0x9FFFF : 0x100000 | (a & 0x7FFFF)];
        // The first 64 KiB of sound are repeated in the 15 blocks after them: offset 0x10 goes to
        // 0x10010, 0x20010 and on to 0xF0010.
        for (uint32_t a = 0; a < 0x10000; a++)
            for (uint32_t copy = 1; copy < 16; copy++) images.sound[copy * 0x10000 + a] = images.sound[a];
    }
    rom_files files;
    std::string error;
    if (!split_files(images, files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    for (const rom_file_image &file : files) {
        // Only the method and the data are replaced below, so e.size goes on counting the unpacked
        // bytes, which the inflate calls and the throughput rely on.
        zip_entry e = stored_entry(file);
        z_stream z{};
        // Negative window bits make zlib write a raw deflate stream without its own header and
        // checksum, the form a zip entry holds.
        deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        // The bound is asked for after the stream is set up, as it depends on the settings. A
        // buffer of that size lets the single Z_FINISH call below complete.
        std::vector<uint8_t> packed(deflateBound(&z, e.data.size()));
        z.next_in = e.data.data();
        z.avail_in = uInt(e.data.size());
        z.next_out = packed.data();
        z.avail_out = uInt(packed.size());
        deflate(&z, Z_FINISH);
        // Cuts the buffer from the worst-case bound to the bytes actually written.
        packed.resize(z.total_out);
        deflateEnd(&z);
        // 8 is the zip format's number for deflate.
        e.method = 8;
        e.data = std::move(packed);
        d.entries.push_back(std::move(e));
    }
    // The process id keeps two runs at the same time from writing the same file, and the suffix
    // keeps the two variants apart.
    d.path = "/tmp/dhm_bench_romset_" + std::to_string(getpid()) + (noisy ? "_noisy" : "") + ".zip";
    if (!write_zip(d.path, d.entries, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    return d;
}

std::vector<deflated_set> &sets() {
    static std::vector<deflated_set> s;
    return s;
}

// The first call builds both variants, whichever is asked for. Nothing is added to the vector
// later, so returned references stay valid for the rest of the run. The variant is used as an
// index without a check and must be 0 or 1.
const deflated_set &set(int64_t variant) {
    if (sets().empty()) {
        sets().push_back(make_set(false));
        sets().push_back(make_set(true));
    }
    return sets()[size_t(variant)];
}

// Throughput counts unpacked bytes in every benchmark, so loading, inflating and CRC-32 can be
// compared directly. Call it after the timing loop, when the iteration count is final.
void report(benchmark::State &state) {
    int64_t packed = 0, unpacked = 0;
    for (const zip_entry &e : set(state.range(0)).entries) {
        packed += int64_t(e.data.size());
        unpacked += e.size;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * unpacked);
    state.counters["zip_bytes"] = double(packed);
}

void BM_load_deflated_zip(benchmark::State &state) {
    // Fetched ahead of the loop, so that building the zips on a first call is not timed.
    const std::string &path = set(state.range(0)).path;
    for (auto _ : state) {
        // A null result means success; otherwise it is the text of the error.
        const char *message = game_rom_set_load(path.c_str());
        if (message) state.SkipWithError(message);
    }
    report(state);
}
BENCHMARK(BM_load_deflated_zip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_inflate_raw_entries(benchmark::State &state) {
    // Every entry is unpacked over the one before, so none may be larger than these 2 MiB.
    std::vector<uint8_t> out(0x200000);
    for (auto _ : state) {
        for (const zip_entry &e : set(state.range(0)).entries)
            if (!inflate_raw(e.data.data(), e.data.size(), out.data(), e.size)) state.SkipWithError("inflate_raw failed");
        benchmark::DoNotOptimize(out.data());
    }
    report(state);
}
BENCHMARK(BM_inflate_raw_entries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// zlib's inflate of every entry of a set into out; false when one fails.
bool zlib_inflate_all(int64_t variant, std::vector<uint8_t> &out) {
    bool good = true;
    for (const zip_entry &e : set(variant).entries) {
        z_stream z{};
        inflateInit2(&z, -15);
        z.next_in = const_cast<uint8_t *>(e.data.data());
        z.avail_in = uInt(e.data.size());
        z.next_out = out.data();
        z.avail_out = e.size;
        // The inflate call stands left of &&, so it runs even after an earlier entry has failed
        // and each round does the same work.
        good = inflate(&z, Z_FINISH) == Z_STREAM_END && good;
        inflateEnd(&z);
    }
    return good;
}

void BM_zlib_inflate_entries(benchmark::State &state) {
    std::vector<uint8_t> out(0x200000);
    for (auto _ : state) {
        if (!zlib_inflate_all(state.range(0), out)) state.SkipWithError("zlib inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    report(state);
}
BENCHMARK(BM_zlib_inflate_entries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The unpacked files of a set, for the CRC-32.
std::vector<std::vector<uint8_t>> unpacked(int64_t variant) {
    std::vector<std::vector<uint8_t>> files;
    for (const zip_entry &e : set(variant).entries) {
        std::vector<uint8_t> out(e.size);
        inflate_raw(e.data.data(), e.data.size(), out.data(), out.size());
        files.push_back(std::move(out));
    }
    return files;
}

void BM_crc32(benchmark::State &state) {
    // Inflating happens before the loop, so only the checksum is timed.
    const auto files = unpacked(state.range(0));
    for (auto _ : state)
        for (const auto &f : files) benchmark::DoNotOptimize(game_crc32(f.data(), f.size()));
    report(state);
}
BENCHMARK(BM_crc32)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_zlib_crc32(benchmark::State &state) {
    const auto files = unpacked(state.range(0));
    for (auto _ : state)
        for (const auto &f : files) benchmark::DoNotOptimize(crc32(0, f.data(), uInt(f.size())));
    report(state);
}
BENCHMARK(BM_zlib_crc32)->Arg(1)->Unit(benchmark::kMillisecond);

// Seconds of the fastest of `rounds` calls of f.
template <class F>
double fastest(int rounds, F f) {
    // Larger than any real time, so the first round always replaces it.
    double best = 1e30;
    for (int i = 0; i < rounds; i++) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Our CRC-32 and inflate as ratios to zlib on the same data, each the
// fastest of several alternating rounds.
void print_ratios() {
    const auto files = unpacked(1);
    double ours = 1e30, theirs = 1e30;
    for (int round = 0; round < 5; round++) {
        // One round of ours is followed by one of zlib's, so a slow spell of the machine tends to
        // hit both, and the minimum drops the disturbed rounds. With 30 ms against 20 ms the ratio
        // is 1.5, which still meets the goal.
        ours = std::min(ours, fastest(1, [&] {
                            for (const auto &f : files) benchmark::DoNotOptimize(game_crc32(f.data(), f.size()));
                        }));
        theirs = std::min(theirs, fastest(1, [&] {
                              for (const auto &f : files) benchmark::DoNotOptimize(crc32(0, f.data(), uInt(f.size())));
                          }));
    }
    std::printf("CRC-32 of the %zu files: %.1f ms, zlib %.1f ms: %.2f x zlib (goal at or under 1.5: %s)\n",
                files.size(), ours * 1000, theirs * 1000, ours / theirs, ours / theirs <= 1.5 ? "met" : "not met");
    std::vector<uint8_t> out(0x200000);
    for (int64_t variant : {0, 1}) {
        double a = 1e30, b = 1e30;
        for (int round = 0; round < 5; round++) {
            a = std::min(a, fastest(1, [&] {
                             for (const zip_entry &e : set(variant).entries)
                                 inflate_raw(e.data.data(), e.data.size(), out.data(), e.size);
                         }));
            b = std::min(b, fastest(1, [&] { zlib_inflate_all(variant, out); }));
        }
        std::printf("inflate, %s set: %.1f ms, zlib %.1f ms: %.2f x zlib (goal at or under 1.3: %s)\n",
                    variant ? "noisy" : "pattern", a * 1000, b * 1000, a / b, a / b <= 1.3 ? "met" : "not met");
    }
}

}  // namespace

// The ratios come after the benchmark table and build the sets themselves if a filter left them
// unbuilt. The zip files go last.
int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_ratios();
    for (const deflated_set &s : sets()) std::remove(s.path.c_str());
}
