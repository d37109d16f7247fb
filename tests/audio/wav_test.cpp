/*
 * Builds small WAVE files in memory and checks what engine::ReadWav makes of them. MakeWav turns a
 * Header and raw sample bytes into a whole file, and can also give it a wrong block size, a false
 * data size or an extra chunk. Accepted files must come out as 16-bit samples with the header's
 * rate; refused ones must give a telling message and leave the output as it was. The last test
 * sends samples through WriteWav and back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/wav.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAVE numbers are little-endian, low byte first: 0x1234 is stored as 34 12.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
// Copies exactly four characters and no terminator, so a shorter tag needs its space, as in "fmt
// ".
void PutTag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(t[i]));
    }
}

// The cases fill this by position, so the order of the fields is part of how they are written.
struct Header {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    int blockAlign = -1;       // -1: the right one
    std::uint16_t subTag = 0;  // with tag 0xFFFE
};

// A WAVE file with the given header, an optional chunk before "fmt " and `data` as the data chunk.
Bytes MakeWav(const Header& h, const Bytes& data, bool junkFirst = false,
              std::uint32_t claimedDataSize = 0xFFFFFFFF) {
    // The body is built first because the RIFF size in front of it must count everything from
    // "WAVE" on.
    Bytes body;
    PutTag(body, "WAVE");
    if (junkFirst) {
        PutTag(body, "LIST");
        Put32(body, 3);
        // The chunk's size says 3 but four bytes follow, since RIFF chunks are padded to an even
        // length. A reader that skips only 3 would miss the next tag by one byte.
        body.insert(body.end(), {'a', 'b', 'c', 0});  // odd size, padded
    }
    const bool ext = h.tag == 0xFFFE;
    PutTag(body, "fmt ");
    // The extensible format chunk is the plain 16 bytes, a 2-byte extension size and 22 bytes of
    // extension: 40.
    Put32(body, ext ? 40 : 16);
    Put16(body, h.tag);
    Put16(body, h.channels);
    Put32(body, h.rate);
    // For 16-bit stereo this gives 2 * 16 / 8 = 4 bytes a frame.
    const int align = h.blockAlign >= 0 ? h.blockAlign : h.channels * h.bits / 8;
    Put32(body, h.rate * static_cast<std::uint32_t>(align));
    Put16(body, static_cast<std::uint16_t>(align));
    Put16(body, h.bits);
    if (ext) {
        Put16(body, 22);
        Put16(body, h.bits);
        Put32(body, 0);
        Put16(body, h.subTag);
        // The last 14 bytes of the 16-byte sub-format id, whose first two hold the real format
        // tag.
        body.insert(body.end(), 14, 0);
    }
    PutTag(body, "data");
    // 0xFFFFFFFF stands for the true size, so that one value cannot itself be claimed.
    Put32(body, claimedDataSize != 0xFFFFFFFF ? claimedDataSize
                                              : static_cast<std::uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes Floats(std::initializer_list<float> values) {
    Bytes b;
    for (float f : values) {
        std::uint32_t u;
        // Copies the float's bit pattern, so 0.5f, which is 0x3F000000, is written as 00 00 00 3F.
        std::memcpy(&u, &f, 4);
        Put32(b, u);
    }
    return b;
}

struct DecodeCase {
    std::string name;
    Header header;
    Bytes data;
    int channels;
    std::vector<std::int16_t> samples;
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class WavDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecode, GivesSixteenBitSamples) {
    const DecodeCase& c = GetParam();
    engine::WavData out;
    std::string error;
    // The extra chunk is put into every file here, so each case also checks that an unknown,
    // padded chunk is skipped.
    ASSERT_TRUE(engine::ReadWav(MakeWav(c.header, c.data, true), out, error)) << error;
    EXPECT_EQ(out.channels, c.channels);
    EXPECT_EQ(out.frequency, static_cast<int>(c.header.rate));
    EXPECT_EQ(out.samples, c.samples);
}

// Samples of 8 bits are unsigned around 128, so 255 becomes (255 - 128) * 256 = 32512. Wider
// integers keep their top two bytes: 00 34 12 gives 0x1234. Floats are scaled by 32767, rounded
// and clamped: 0.5 gives 16383.5 and so 16384, and 2.0 gives 32767. In the partial case a stereo
// frame takes 4 bytes, so the fifth byte is dropped.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecode,
    ::testing::Values(
        DecodeCase{"Pcm8", {1, 1, 8000, 8}, {0, 128, 255}, 1, {-32768, 0, 32512}},
        DecodeCase{"Pcm16Stereo", {1, 2, 44100, 16}, {0x01, 0x00, 0xFF, 0xFF}, 2, {1, -1}},
        DecodeCase{
            "Pcm24", {1, 1, 48000, 24}, {0x00, 0x34, 0x12, 0x00, 0x00, 0x80}, 1, {0x1234, -32768}},
        DecodeCase{"Pcm32", {1, 1, 48000, 32}, {0, 0, 0xFF, 0x7F}, 1, {32767}},
        DecodeCase{
            "Float", {3, 1, 22050, 32}, Floats({0.5f, -1.0f, 2.0f}), 1, {16384, -32767, 32767}},
        DecodeCase{"ExtensibleFloat", {0xFFFE, 1, 22050, 32, -1, 3}, Floats({-0.5f}), 1, {-16384}},
        DecodeCase{"ExtensiblePcm", {0xFFFE, 1, 22050, 16, -1, 1}, {0x10, 0x00}, 1, {16}},
        DecodeCase{"PartialFrameIgnored", {1, 2, 22050, 16}, {1, 0, 2, 0, 3}, 2, {1, 2}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

struct RefuseCase {
    std::string name;
    Bytes file;
    std::string why;  // part of the message
};
void PrintTo(const RefuseCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes Truncated(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

class WavRefuse : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(WavRefuse, SaysWhatIsWrongAndLeavesTheOutputAlone) {
    const RefuseCase& c = GetParam();
    engine::WavData out;
    // A value no case could produce, so a reader that writes to the output before it fails is
    // noticed.
    out.channels = 7;
    std::string error;
    EXPECT_FALSE(engine::ReadWav(c.file, out, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(out.channels, 7);
}

// Two 16-bit mono samples, 1 and 2, so that in most cases only the header or the claimed size is
// at fault.
const Bytes kTwo = {1, 0, 2, 0};

// The format chunk's contents start at byte 20 and end at 36, so a cut at 24 falls inside them and
// a cut at 36 falls just before the data chunk. The size 0xFFFFFFF0 would wrap round in 32 bits
// when added to the data's offset of 44, giving 28, which looks as if it fits.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, WavRefuse,
    ::testing::Values(RefuseCase{"Empty", {}, "not a RIFF WAVE"},
                      RefuseCase{"OtherRiff",
                                 {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
                                 "not a RIFF WAVE"},
                      RefuseCase{"NoFormat",
                                 {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},
                                 "no format chunk"},
                      RefuseCase{"Compressed", MakeWav({2, 1, 22050, 4}, kTwo), "format 2"},
                      RefuseCase{"SixChannels", MakeWav({1, 6, 22050, 16}, kTwo), "6 channels"},
                      RefuseCase{"NoChannels", MakeWav({1, 0, 22050, 16}, kTwo), "0 channels"},
                      RefuseCase{"RateZero", MakeWav({1, 1, 0, 16}, kTwo), "sample rate 0"},
                      RefuseCase{"TwelveBits", MakeWav({1, 1, 22050, 12}, kTwo), "12 bits"},
                      RefuseCase{"FloatOf64", MakeWav({3, 1, 22050, 64}, kTwo), "64 bits"},
                      RefuseCase{"WrongBlock", MakeWav({1, 1, 22050, 16, 4}, kTwo), "block size 4"},
                      RefuseCase{"DataPastEnd", MakeWav({1, 1, 22050, 16}, kTwo, false, 1000000),
                                 "claims 1000000 bytes"},
                      RefuseCase{"DataSizeOverflows",
                                 MakeWav({1, 1, 22050, 16}, kTwo, false, 0xFFFFFFF0u), "claims"},
                      RefuseCase{"NoSamples", MakeWav({1, 1, 22050, 16}, {}), "no samples"},
                      RefuseCase{"CutInFormat", Truncated(MakeWav({1, 1, 22050, 16}, kTwo), 24),
                                 "format chunk runs past"},
                      RefuseCase{"CutBeforeData", Truncated(MakeWav({1, 1, 22050, 16}, kTwo), 36),
                                 "no data chunk"}),
    [](const ::testing::TestParamInfo<RefuseCase>& info) { return info.param.name; });

TEST(WavWrite, WhatIsWrittenReadsBackTheSame) {
    engine::WavData in;
    in.channels = 2;
    in.frequency = 22050;
    // Includes both ends of the 16-bit range; six samples in two channels make the three frames
    // checked below.
    in.samples = {0, 1, -1, 32767, -32768, 1234};
    engine::WavData out;
    std::string error;
    ASSERT_TRUE(engine::ReadWav(engine::WriteWav(in), out, error)) << error;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.frequency, 22050);
    EXPECT_EQ(out.samples, in.samples);
    EXPECT_EQ(out.frames(), 3);
}

}  // namespace
