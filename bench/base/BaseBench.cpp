// Per-frame costs of the base library: HUD texts formatted every frame, cloud
// values parsed on load, and the rotation maths every character runs.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/Crypto.h"
#include "platform/base/Format.h"
#include "platform/base/Matrix4x4.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Rng.h"

namespace {

using namespace sk;

void BM_FormatFixed(benchmark::State& state) {
    float v = 12.345f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format::ToString(v, "F1"));
        v += 0.01f;
    }
}
BENCHMARK(BM_FormatFixed);

void BM_FormatGeneralFloat(benchmark::State& state) {
    float v = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format::ToString(v));
        v *= 1.0001f;
    }
}
BENCHMARK(BM_FormatGeneralFloat);

void BM_FormatCompositeTimer(benchmark::State& state) {
    int hundredths = 0;
    for (auto _ : state) {
        // For 12345 hundredths the parts are 12345 / 6000 = 2, 123 % 60 = 3 and 45, so the timer
        // reads 02:03.45.
        benchmark::DoNotOptimize(Format::String("{0:00}:{1:00}.{2:00}", hundredths / 6000,
                                                hundredths / 100 % 60, hundredths % 100));
        ++hundredths;
    }
}
BENCHMARK(BM_FormatCompositeTimer);

void BM_ParseFloatAny(benchmark::State& state) {
    // Blanks at both ends, a thousands comma and an exponent in one text, which as a number is
    // 12.345678.
    const std::string text = " 1,234.5678e-2 ";
    float out = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format::TryParseFloat(text, out));
    }
}
BENCHMARK(BM_ParseFloatAny);

void BM_Utf16Truncate(benchmark::State& state) {
    // Cyrillic letters take two bytes in UTF-8 but one UTF-16 unit, and the emoji takes four bytes
    // and two units. Twenty units end after the first word of the second sentence, well before the
    // emoji.
    const std::string text = "Привет, игрок! Добро пожаловать на арену \xF0\x9F\x98\x80";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format::Utf16Truncate(text, 20));
    }
}
BENCHMARK(BM_Utf16Truncate);

void BM_EulerRotateVector(benchmark::State& state) {
    float yaw = 0;
    Vector3 sum;
    for (auto _ : state) {
        // The results are added up and the sum is used after the loop, so the compiler cannot drop
        // the rotations.
        sum += Quaternion::Euler(10, yaw, 0) * Vector3::forward;
        yaw += 0.5f;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EulerRotateVector);

void BM_LookRotationSlerp(benchmark::State& state) {
    Quaternion q = Quaternion::identity;
    Vector3 target(1, 0.2f, 3);
    for (auto _ : state) {
        q = Quaternion::Slerp(q, Quaternion::LookRotation(target), 0.1f);
        // Flipping the side keeps q turning; with a fixed target it would settle there and Slerp
        // would see almost equal inputs.
        target.x = -target.x;
    }
    benchmark::DoNotOptimize(q);
}
BENCHMARK(BM_LookRotationSlerp);

void BM_EulerAnglesReadBack(benchmark::State& state) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    Vector3 sum;
    for (auto _ : state) {
        sum += q.eulerAngles();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EulerAnglesReadBack);

void BM_MatrixTrsInverse(benchmark::State& state) {
    // The scale differs by axis, so the inverse is not simply the transposed rotation with the
    // translation undone.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.inverse());
    }
}
BENCHMARK(BM_MatrixTrsInverse);

void BM_RngRange(benchmark::State& state) {
    // The fixed seed gives the same run of numbers each time.
    Rng rng(1);
    int sum = 0;
    for (auto _ : state) {
        sum += rng.Range(0, 100);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RngRange);

void BM_Sha256Of1KiB(benchmark::State& state) {
    const std::string data(1024, 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(Crypto::Sha256(data));
    }
    // Each iteration hashes 1024 bytes, which lets the result be shown as bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_Sha256Of1KiB);

}  // namespace
