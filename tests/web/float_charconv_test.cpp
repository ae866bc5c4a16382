// The browser build writes and reads the save file's numbers with these; they
// must give exactly what the native build's std::to_chars / from_chars give.
#include "web/float_charconv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

// The reference text. Without a format or precision, to_chars writes the shortest text that reads
// back to the same double, and takes the shorter of plain and exponent notation. It adds no
// terminator, so the string is built from the two pointers.
std::string nativeText(double value) {
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  EXPECT_EQ(ec, std::errc{});
  return std::string(buf, end);
}

// Same call shape and buffer as nativeText, so a difference between the two results can only come
// from the conversion.
std::string webText(double value) {
  char buf[400];
  const auto [end, ec] = web::doubleToChars(buf, buf + sizeof buf, value);
  EXPECT_EQ(ec, std::errc{});
  return std::string(buf, end);
}

TEST(FloatCharconv, WritesWhatTheNativeLibraryWrites) {
  // The values sit where the form of the text changes: signed zero, whole numbers that become
  // shorter with an exponent, the limits of double, and the infinities. Texts are compared, not
  // numbers, so a lost sign on -0.0 shows, although -0.0 == 0.0.
  const double table[] = {0.0,
                          -0.0,
                          1,
                          5000,
                          4997.5,
                          0.25,
                          0.01,
                          -12.75,
                          100.0 / 3.0,
                          1e15,
                          1e16,
                          1e21,
                          1e22,
                          123456789012345680000.0,
                          2147483647,
                          1e-5,
                          1.5e-7,
                          0.1 + 0.2,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::epsilon(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (double value : table) {
    EXPECT_EQ(webText(value), nativeText(value)) << value;
  }
}

TEST(FloatCharconv, WritesWhatTheNativeLibraryWritesForManyValues) {
  // The fixed seed makes a failure repeat on the next run with the same library.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<int> cents(-1000000, 100000000);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t raw = bits(random);
    double any;
    // Copying raw bits into a double reaches tiny and huge exponents alike, which a uniform range
    // of numbers would rarely do. Patterns that are infinite or not a number are skipped.
    std::memcpy(&any, &raw, sizeof any);
    if (std::isfinite(any)) {
      ASSERT_EQ(webText(any), nativeText(any)) << raw;
    }
    // Cents from -1000000 to 100000000 give amounts from -10000.00 to 1000000.00.
    const double money = cents(random) / 100.0;  // the kind of value a save holds
    ASSERT_EQ(webText(money), nativeText(money)) << money;
  }
}

TEST(FloatCharconv, ReportsATooSmallBuffer) {
  // "4997.5" needs six characters and three are available. On failure the returned pointer must be
  // the end of the buffer, as with std::to_chars.
  char buf[3];
  const auto [end, ec] = web::doubleToChars(buf, buf + sizeof buf, 4997.5);
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(end, buf + sizeof buf);
}

TEST(FloatCharconv, ReadsWhatTheNativeLibraryReads) {
  // Many entries are valid only in part or not at all. "12abc" reads 12 and stops at the a, "1e"
  // reads 1 and leaves the e, "0x1p3" reads just the 0, and " 5" and "+5" fail because from_chars
  // skips no spaces and takes no plus sign.
  const std::string_view table[] = {"5000",      "4997.5",
                                    "-0.25",     ".5",
                                    "5.",        "1e3",
                                    "1E-3",      "2.5e+2",
                                    "12abc",     "1e",
                                    "1e+",       "-",
                                    ".",         "",
                                    " 5",        "+5",
                                    "0x1p3",     "1e999",
                                    "-1e999",    "inf",
                                    "-Infinity", "nan",
                                    "e5",        "00012",
                                    "1.2.3",     "123456789012345678901234567890",
                                    "4.9e-324",  "1e-400",
                                    "0e5",       "--1"};
  for (std::string_view text : table) {
    // Both start at -7, a value no entry in the table holds, so an untouched result can be told
    // from a parsed one.
    double native = -7, web = -7;
    const auto a = std::from_chars(text.data(), text.data() + text.size(), native);
    const auto b = web::doubleFromChars(text.data(), text.data() + text.size(), web);
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
    // A nan never equals itself, so for it only the error code and the stopping place are
    // compared.
    if (a.ec == std::errc{} && !std::isnan(native)) {
      EXPECT_EQ(native, web) << "'" << text << "'";
    }
    // A failed read must leave the caller's value alone, and that includes numbers out of range
    // such as "1e999".
    if (a.ec != std::errc{}) {
      EXPECT_EQ(web, -7) << "'" << text << "' changed the value";
    }
  }
}

}  // namespace
