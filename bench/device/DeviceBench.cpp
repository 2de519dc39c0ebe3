// Costs the game pays on its main thread: preference writes (each one a durable transaction),
// cached preference reads, PNG cover pictures, and the per-frame input step.
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/device/Files.h"
#include "platform/device/InputState.h"
#include "platform/device/Png.h"
#include "platform/device/Preferences.h"

namespace {

// Makes a fresh temporary directory for one benchmark and deletes it with its contents on scope
// exit. Each user declares it before the objects that work inside it, so they are destroyed first.
// If mkdtemp fails, path stays empty.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        // mkdtemp replaces the six X characters in place, so it needs this writable string;
        // afterwards pattern holds the real name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sk-device-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~ScratchFolder() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_PreferencesSetInt(benchmark::State& state) {
    ScratchFolder folder;
    sk::Log log;
    sk::Preferences prefs(folder.path, log);
    int i = 0;
    for (auto _ : state) {
        // The value grows on each pass, so no write repeats the number already stored.
        prefs.SetInt("coins", ++i);
    }
}
BENCHMARK(BM_PreferencesSetInt);

void BM_PreferencesGetString(benchmark::State& state) {
    ScratchFolder folder;
    sk::Log log;
    sk::Preferences prefs(folder.path, log);
    // The store is filled before timing starts, so the loop measures a lookup among 200 keys and
    // no writes.
    for (int i = 0; i < 200; ++i) {
        prefs.SetString("key" + std::to_string(i), "value");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.GetString("key150"));
    }
}
BENCHMARK(BM_PreferencesGetString);

std::vector<std::uint8_t> Pixels(int side) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side * 4));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Gives repeatable bytes that are not one flat colour. For i = 600: 600 * 31 = 18600, xor
        // 1 is 18601, and the low byte is 169.
        pixels[i] = static_cast<std::uint8_t>((i * 31) ^ (i >> 9));
    }
    return pixels;
}

void BM_PngEncode(benchmark::State& state) {
    int side = static_cast<int>(state.range(0));
    auto pixels = Pixels(side);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sk::Png::Encode(pixels, side, side, sk::PixelFormat::Rgba8));
    }
}
BENCHMARK(BM_PngEncode)->Arg(256)->Arg(512);

void BM_PngDecode(benchmark::State& state) {
    int side = static_cast<int>(state.range(0));
    // Encoding happens once, outside the timed loop. The result is dereferenced unchecked, so the
    // encode has to succeed.
    auto png = *sk::Png::Encode(Pixels(side), side, side, sk::PixelFormat::Rgba8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sk::Png::Decode(png));
    }
}
BENCHMARK(BM_PngDecode)->Arg(256)->Arg(512);

void BM_FilesWriteAtomically(benchmark::State& state) {
    ScratchFolder folder;
    sk::Files files(folder.path);
    std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        // The name stays the same, so after the first pass each write replaces an existing file.
        files.WriteAllText("cover.png", text);
    }
}
BENCHMARK(BM_FilesWriteAtomically)->Arg(1024)->Arg(256 * 1024);

void BM_InputBeginFrame(benchmark::State& state) {
    sk::InputState input;
    // Five touches are held down throughout, but only touch 0 moves in the timed loop.
    for (int f = 0; f < 5; ++f) {
        input.TouchBegan(f, {static_cast<float>(f), 0});
    }
    float x = 0;
    for (auto _ : state) {
        input.TouchMoved(0, {x += 1.0f, 0});
        input.SetKey(sk::KeyCode::W, true);
        input.BeginFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(input.GetAxis("Vertical"));
    }
}
BENCHMARK(BM_InputBeginFrame);

}  // namespace
