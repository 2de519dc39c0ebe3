/*
 * Checks the audio output by mixing into a buffer and measuring its peak, with no sound heard. The
 * fixture writes a constant-level wave file to a folder of its own, opens the output on a harness
 * world and pauses the device. Each test changes sources inside the world, then calls Level, which
 * steps the world, updates the output and mixes, in that order. A constant level makes the
 * expected peaks plain products and sums of volumes.
 */
#include "platform/window/AudioOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/AudioSource.h"

namespace sk {
namespace {

// A mono 16-bit wave file of `seconds` at a constant level.
void WriteWave(const std::filesystem::path& path, float seconds, std::int16_t level) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::ofstream f(path, std::ios::binary);
    // Writes the bytes in the machine's order, which matches the little-endian RIFF format on
    // little-endian machines.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size of all that follows this field: 36 bytes of headers and the samples. For 0.5 s that
    // is 11025 samples, 22050 bytes of data and 22086 here.
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM; the next field is the channel count, also 1.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: one channel of two-byte samples, so 44100.
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(level));
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, since SDL reads the driver's name when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // silent, and no sound card needed
        std::random_device rd;
        // The random suffix keeps test processes running side by side out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() / ("sk-audio-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        WriteWave(folder_ / "beep.wav", 0.5f, 16384);  // half of full scale
        std::string why;
        out_ = AudioOutput::Open(h_.world(), folder_, why);
        ASSERT_NE(out_, nullptr) << why;
        out_->PauseDevice();  // only the test's Mix calls move playback
    }
    void TearDown() override {
        // The output goes before its folder is deleted and before the world it was opened on.
        out_.reset();
        std::filesystem::remove_all(folder_);
    }
    // Peak level of the next `frames` frames after the world's frame.
    float Level(int frames = 512) {
        // Without this order the mix would not reflect what the test has just changed on its
        // sources.
        h_.StepFrames(1);
        out_->Update();
        // Two floats a frame, for left and right.
        std::vector<float> buffer(static_cast<std::size_t>(frames) * 2);
        out_->Mix(buffer.data(), frames);
        float peak = 0;
        for (float v : buffer)
            peak = std::max(peak, std::fabs(v));
        return peak;
    }

    testing::WorldHarness h_;
    std::filesystem::path folder_;
    std::unique_ptr<AudioOutput> out_;
};

TEST_F(AudioOutputTest, PlayingSourcesSoundAtTheirVolumeUntilStopped) {
    AudioSource* source = nullptr;
    h_.Run(0, [&] {
        source = &GameObject::Create("Speaker").AddComponent<AudioSource>();
        // Otherwise the source could start by itself and spoil the silence checked before Play.
        source->SetPlayOnAwake(false);
        source->SetClip(AudioClip("beep", 0.5f));
    });
    EXPECT_EQ(Level(), 0.0f);
    h_.Run(0, [&] {
        source->SetVolume(0.5f);
        source->Play();
    });
    // 16384 / 32768 = 0.5 of full scale, times the volume 0.5.
    EXPECT_NEAR(Level(), 0.25f, 0.01f);  // half scale at half volume
    h_.Run(0, [&] { source->SetMute(true); });
    EXPECT_EQ(Level(), 0.0f);
    h_.Run(0, [&] {
        source->SetMute(false);
        source->Stop();
    });
    EXPECT_EQ(Level(), 0.0f);
    // Silence alone could be a voice still running at zero; a stopped source must leave none
    // behind.
    EXPECT_EQ(out_->voices(), 0);
}

TEST_F(AudioOutputTest, OneShotsLayerAndEndWithTheirClip) {
    AudioSource* source = nullptr;
    h_.Run(0, [&] {
        source = &GameObject::Create("Speaker").AddComponent<AudioSource>();
        source->PlayOneShot(AudioClip("beep", 0.5f), 1.0f);
        source->PlayOneShot(AudioClip("beep", 0.5f), 1.0f);
    });
    // Both shots sound together and add up: 0.5 + 0.5. A second shot that replaced the first would
    // give 0.5.
    EXPECT_NEAR(Level(), 1.0f, 0.01f);  // two at half scale
    // The clip is 0.5 s: after a second of mixing it has ended.
    for (int i = 0; i < 90; ++i)
        Level(512);
    // The loop mixed 90 * 512 = 46080 frames, about 0.96 s at 48 kHz, well past the clip's end.
    EXPECT_EQ(Level(), 0.0f);
}

TEST_F(AudioOutputTest, AClipWithoutAFileIsSilentWithAWarning) {
    h_.Run(0, [&] {
        auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
        // A name that leads out of the sound folder must stay silent as well; the warning is
        // checked for the other clip.
        source.SetClip(AudioClip("../../etc/passwd"));
        source.Play();
        auto& other = GameObject::Create("Other").AddComponent<AudioSource>();
        other.SetClip(AudioClip("missing"));
        other.Play();
    });
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_TRUE(
        h_.world().log().Contains("no sound file for the clip \"missing\"", LogLevel::Warning));
}

}  // namespace
}  // namespace sk
