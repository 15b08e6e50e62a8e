// Hostile exchange and settings files through the whole run: huge, binary, malformed and
// numerically extreme input must end in a well-formed answer, with what could be read put
// to use. Each case is kept small enough to run in a moment: the 100 MB random file goes
// through the reader (8 MB under the sanitizers), a smaller one through the whole run,
// whose search over the thousands of garbage lines grows with their square.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "HeadlessRun.h"
#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeReader.h"
#include "TestSupport.h"

namespace {

#ifdef KELVARO_SANITIZE
constexpr std::size_t kRandomFileBytes = 8u << 20;
constexpr std::size_t kRandomRunBytes = 1u << 20;
#else
constexpr std::size_t kRandomFileBytes = 100u << 20;
constexpr std::size_t kRandomRunBytes = 8u << 20;
#endif

std::string RandomBytes(std::size_t size, std::uint64_t seed) {
  std::mt19937_64 generator(seed);
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; i += 8) {
    const std::uint64_t word = generator();
    for (std::size_t k = 0; k < 8 && i + k < size; ++k) bytes[i + k] = static_cast<char>(word >> (8 * k));
  }
  return bytes;
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text.append(piece);
  return text;
}

// "10" becomes "1", NUL, "0": the reader drops control bytes, so the numbers stay 10.
std::string WithNulInsideEveryTen(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    result.push_back(text[i]);
    if (text[i] == '1' && i + 1 < text.size() && text[i + 1] == '0') result.push_back('\0');
  }
  return result;
}

int SolidCount(const std::string& answer) {
  int count = 0;
  for (std::size_t at = answer.find("sl "); at != std::string::npos; at = answer.find("sl ", at + 1)) ++count;
  return count;
}

// The answer for kTriangle from a clean run, which several hostile inputs must reproduce.
const std::string& TriangleAnswer() {
  static const std::string answer = [] {
    HeadlessRun run;
    run.GivenInput(kTriangle);
    run.Run();
    return run.Answer();
  }();
  return answer;
}

enum class Expect { kTriangleAnswer, kSelectMessage, kOneSolid, kWellFormed };

struct HostileCase {
  const char* name;
  std::function<std::string()> input;
  Expect expect;
};

class HostileInputTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInputTest, RunEndsWithAWellFormedAnswer) {
  HeadlessRun run;
  run.GivenInput(GetParam().input());
  run.Run();
  EXPECT_TRUE(run.Closed());
  const std::string answer = run.Answer();
  ExpectWellFormedAnswer(answer);
  EXPECT_EQ(run.Settings(), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  EXPECT_TRUE(TemporaryFiles(run).empty());
  switch (GetParam().expect) {
    case Expect::kTriangleAnswer: EXPECT_EQ(answer, TriangleAnswer()); break;
    case Expect::kSelectMessage: EXPECT_EQ(answer, kSelectTrianglesAnswer); break;
    case Expect::kOneSolid: EXPECT_EQ(SolidCount(answer), 1) << answer; break;
    case Expect::kWellFormed: break;
  }
}

const std::string kSecondTriangle = "20 0 30 0\n30 0 20 10\n20 10 20 0\n";
const std::string kOtherScales = " 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";

INSTANTIATE_TEST_SUITE_P(
    Files, HostileInputTest,
    ::testing::Values(
        HostileCase{"RandomBytes", [] { return RandomBytes(kRandomRunBytes, 20240611); }, Expect::kWellFormed},
        HostileCase{"TenMegabyteLine",
                    [] { return "ch 0 0 1 0 \"" + std::string(10u << 20, 'a') + "\n" + kTriangle; },
                    Expect::kTriangleAnswer},
        HostileCase{"MillionFields", [] { return Repeated("1 ", 1000000) + "\n" + kTriangle; },
                    Expect::kTriangleAnswer},
        HostileCase{"LeadBytesOnly", [] { return Repeated(Repeated("\x81", 1001) + "\n", 1000) + kTriangle; },
                    Expect::kTriangleAnswer},
        HostileCase{"NulBytesInsideNumbers", [] { return WithNulInsideEveryTen(kTriangle); },
                    Expect::kTriangleAnswer},
        HostileCase{"CarriageReturnLineEnds", [] { return std::string("0 0 10 0\r10 0 0 10\r0 10 0 0\r"); },
                    Expect::kSelectMessage},
        HostileCase{"OverflowStopsReading", [] { return kTriangle + "1E400 0 0 0\n" + kSecondTriangle; },
                    Expect::kOneSolid},
        HostileCase{"OverflowInTheFirstLine", [] { return "0 0 1E400 0\n" + kTriangle; }, Expect::kSelectMessage},
        HostileCase{"UnderflowReadsAsZero",
                    [] { return std::string("0 1E-400 10 0\n10 0 0 10\n0 10 0 -1E-400\n"); },
                    Expect::kTriangleAnswer},
        HostileCase{"ScaleZero", [] { return "hs 0 0" + kOtherScales + kTriangle; }, Expect::kWellFormed},
        HostileCase{"ScaleSubnormal", [] { return "hs 1e-320 1e-320" + kOtherScales + kTriangle; },
                    Expect::kTriangleAnswer},
        HostileCase{"ScaleHuge", [] { return "hs 1e308 1e308" + kOtherScales + kTriangle; }, Expect::kWellFormed},
        HostileCase{"HugeCoordinatesOverflowOnOutput",
                    [] {
                      return "hs 10 1" + kOtherScales + "lg0\nlg1\n1e308 0 0 1e308\n0 1e308 0 0\n0 0 1e308 0\n";
                    },
                    Expect::kWellFormed},
        HostileCase{"LongTextsAndNames",
                    [] {
                      const std::string long300(300, 'n');
                      return "file=" + long300 + "\nlgn1 " + long300 + "\nlyn2 " + long300 + "\ncn$" + long300 +
                             "\nch 0 0 1 0 " + long300 + "\nBL 0 0 " + long300 + "\n" + kTriangle;
                    },
                    Expect::kTriangleAnswer}),
    ByName());

// 100 MB of random bytes read into the drawing state in bounded time and memory: the reader
// holds the file once and keeps whatever four-field lines the bytes happen to form.
TEST(HostileReading, HundredMegabytesOfRandomBytes) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", RandomBytes(kRandomFileBytes, 7));
  ResetDrawing();
  EXPECT_TRUE(ReadExchangeFile(folder / "in.txt"));
  const DrawingState& drawing = Drawing();
  EXPECT_GT(drawing.EntityOrder.Count(), 0);
  EXPECT_LT(drawing.EntityOrder.Count(), static_cast<std::int32_t>(kRandomFileBytes / 1000));
  FreeDrawing();
}

// The reader keeps at most 255 bytes of a text and stops at an overflowing number with the
// records before it in place.
TEST(HostileReading, LongTextIsCutAndOverflowKeepsEarlierRecords) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", "ch 0 0 1 0 \"" + std::string(300, 't') + "\n" + kTriangle + "5 5 1E400 5\n" +
                                     kSecondTriangle);
  ResetDrawing();
  EXPECT_FALSE(ReadExchangeFile(folder / "in.txt"));
  const DrawingState& drawing = Drawing();
  ASSERT_EQ(drawing.TextTable.Count(), 1);
  EXPECT_EQ(drawing.TextTable[0].Text.View(), std::string(255, 't'));
  EXPECT_EQ(drawing.LineTable.Count(), 3);
  FreeDrawing();
}

TEST(HostileSettings, RandomBytesGiveAWorkingRun) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    HeadlessRun run;
    run.GivenInput(kTriangle);
    run.GivenSettings(RandomBytes(4096, seed));
    run.Run();
    EXPECT_TRUE(HasSolid(run.Answer())) << "seed " << seed;
    ExpectWellFormedAnswer(run.Answer());
    const std::string settings = run.Settings();
    std::size_t lines = 0;
    for (char c : settings) lines += c == '\n';
    EXPECT_EQ(lines, 6u) << "seed " << seed;
    EXPECT_EQ(settings.find_first_not_of("-0123456789\r\n"), std::string::npos) << "seed " << seed;
  }
}

// The native program on hostile files: a settings file of random bytes and an input that
// overflows after its first triangle.
TEST(HostileProgram, NativeProgramAnswersAndExitsCleanly) {
  TempFolder folder;
  std::filesystem::copy_file(KELVARO_HEADLESS_EXE, folder / "kelvaro");
  WriteBytes(folder / "JWC_TEMP.TXT", kTriangle + "1E400 0 0 0\n" + kSecondTriangle);
  WriteBytes(folder / "kelvaro.dat", RandomBytes(4096, 99));
  const std::string command = "cd '" + folder.Path().string() + "' && ./kelvaro";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const std::string answer = ReadBytes(folder / "JWC_TEMP.TXT");
  ExpectWellFormedAnswer(answer);
  EXPECT_EQ(SolidCount(answer), 1);
}

}  // namespace
