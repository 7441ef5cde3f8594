// SPDX-License-Identifier: MIT
// StrToIntDef, StrToInt64Def and IntToStr.
#include "convert.h"

#include <QByteArray>
#include <QTest>

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// A default that no row parses to, so that "gave the default" and "parsed to 0" differ.
constexpr qint64 D = 4242;
// Held as qint64, like the other limits, because both expected-value columns are qint64 and the
// stream into a row must match the column type exactly.
constexpr qint64 i32min = std::numeric_limits<std::int32_t>::min();
constexpr qint64 i64max = std::numeric_limits<std::int64_t>::max();
constexpr qint64 i64min = std::numeric_limits<std::int64_t>::min();

// Passes the stored size instead of letting the view search for a terminator, so a NUL inside the
// text still counts. The view borrows the bytes, so text must outlive it.
std::string_view view(const QByteArray& text) {
    return {text.constData(), static_cast<std::size_t>(text.size())};
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per row, so
// renaming one of a pair means renaming both.
class TestConvert : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void str_to_int_data();
    void str_to_int();
    void int_to_str_data();
    void int_to_str();
};

void TestConvert::str_to_int_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("int32"); // StrToIntDef(text, D)
    QTest::addColumn<qint64>("int64"); // StrToInt64Def(text, D)

    // The value order must follow the addColumn calls above. A plain literal converts to
    // QByteArray up to its first NUL.
    const auto row = [](const char* tag, const QByteArray& text, qint64 v32, qint64 v64) {
        QTest::newRow(tag) << text << v32 << v64;
    };
    // The rules one row each: spaces only before the number, a sign, leading zeros, the
    // ranges, the hexadecimal prefixes; a tab is no space.
    row("leading space", " 12", 12, 12);
    row("trailing space", "12 ", D, D);
    row("leading zeros", "007", 7, 7);
    row("plus", "+7", 7, 7);
    row("space after sign", "- 1", D, D);
    row("int32 max + 1", "2147483648", D, 2147483648LL);
    row("int32 min", "-2147483648", i32min, i32min);
    // The same 32 one-bits are -1 as a signed 32-bit number but 4294967295 in 64 bits.
    row("$FFFFFFFF", "$FFFFFFFF", -1, 4294967295LL);
    row("0x1F", "0x1F", 31, 31);
    row("tab", "\t12", D, D);
    row("empty", "", D, D);
    // Decimal.
    row("zero", "0", 0, 0);
    row("minus zero", "-0", 0, 0);
    row("spaces then sign", "  -12", -12, -12);
    row("int32 max", "2147483647", 2147483647, 2147483647);
    row("int32 min - 1", "-2147483649", D, -2147483649LL);
    // Cutting 4294967297 down to 32 bits would leave 1, so expecting D here catches a range check
    // made after the wrap.
    row("2^32 + 1 (wraps to 1 in 32 bits)", "4294967297", D, 4294967297LL);
    row("int64 max", "9223372036854775807", D, i64max);
    row("int64 max + 1", "9223372036854775808", D, D);
    row("int64 min", "-9223372036854775808", D, i64min);
    row("int64 min - 1", "-9223372036854775809", D, D);
    row("2^64 + 1 (wraps to 1 in 64 bits)", "18446744073709551617", D, D);
    // Signs.
    row("lone plus", "+", D, D);
    row("lone minus", "-", D, D);
    row("spaces only", "   ", D, D);
    row("double minus", "--1", D, D);
    row("plus minus", "+-1", D, D);
    row("sign after digits", "1-", D, D);
    // Hexadecimal prefixes.
    row("lone $", "$", D, D);
    row("lone x", "x", D, D);
    row("lone X", "X", D, D);
    row("lone 0x", "0x", D, D);
    row("lone 0X", "0X", D, D);
    row("signed lone prefix", "-$", D, D);
    row("0X1f", "0X1f", 31, 31);
    row("x1F", "x1F", 31, 31);
    // Hex abcdef is 11259375, so capital X and lower-case digits mix freely.
    row("X mixed case", "Xabcdef", 11259375, 11259375);
    row("0x0", "0x0", 0, 0);
    row("00x1 (prefix after a zero)", "00x1", D, D);
    row("sign after prefix", "$-1", D, D);
    row("non-hex digit", "$1G", D, D);
    row("prefix, spaces, sign", "  +$10", 16, 16);
    // Hexadecimal width: 8 significant digits for 32 bits, 16 for 64 bits.
    row("8 digits", "$80000000", i32min, 2147483648LL);
    row("9 digits", "$100000000", D, 4294967296LL);
    row("9 characters, 8 significant", "$000000001", 1, 1);
    row("minus hex int32 min", "-$80000000", i32min, -2147483648LL);
    // In 32 bits the digits first give -1, and the minus turns that into 1; in 64 bits they give
    // 4294967295, which is simply negated.
    row("minus $FFFFFFFF", "-$FFFFFFFF", 1, -4294967295LL);
    row("16 digits", "$FFFFFFFFFFFFFFFF", D, -1);
    row("16 digits int64 max", "$7FFFFFFFFFFFFFFF", D, i64max);
    // Negating the 64-bit minimum wraps back to itself, so the sign changes nothing.
    row("minus hex int64 min", "-$8000000000000000", D, i64min);
    row("17 digits", "$10000000000000000", D, D);
    row("20 characters, 1 significant", "0x00000000000000000001", 1, 1);
    // Other characters and lengths.
    row("fullwidth digit", "\xef\xbc\x91", D, D);
    // The explicit length 2 keeps the NUL in the array; without it the text would be "1" and
    // parse.
    row("embedded NUL", QByteArray("1\0", 2), D, D);
    row("1 MB of spaces then 1", QByteArray(1 << 20, ' ') + "1", 1, 1);
    row("1 MB of zeros then 7", QByteArray(1 << 20, '0') + "7", 7, 7);
    row("$ then 1 MB of zeros then 1", "$" + QByteArray(1 << 20, '0') + "1", 1, 1);
    // Zeros after the 1 are significant, unlike the leading zeros above, so the value overflows
    // both widths.
    row("1 then 1 MB of zeros", "1" + QByteArray(1 << 20, '0'), D, D);
}

void TestConvert::str_to_int() {
    QFETCH(QByteArray, text);
    QFETCH(qint64, int32);
    QFETCH(qint64, int64);
    // QCOMPARE needs both sides of one type, hence the widening. D is 4242 and survives the
    // narrowing to int32.
    QCOMPARE(static_cast<qint64>(StrToIntDef(view(text), static_cast<std::int32_t>(D))), int32);
    QCOMPARE(static_cast<qint64>(StrToInt64Def(view(text), D)), int64);
}

void TestConvert::int_to_str_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << qint64(0) << QByteArray("0");
    QTest::newRow("inner zeros") << qint64(1000) << QByteArray("1000");
    QTest::newRow("negative") << qint64(-10) << QByteArray("-10");
    QTest::newRow("int64 max") << i64max << QByteArray("9223372036854775807");
    // This minimum has no positive counterpart in 64 bits, so a conversion that simply negates
    // first would overflow.
    QTest::newRow("int64 min") << i64min << QByteArray("-9223372036854775808");
}

void TestConvert::int_to_str() {
    QFETCH(qint64, value);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(IntToStr(value)), text);
}

// Runs the slots without creating an application object, which these plain conversions do not
// need.
QTEST_APPLESS_MAIN(TestConvert)
#include "test_convert.moc"
