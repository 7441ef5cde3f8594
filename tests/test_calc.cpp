// SPDX-License-Identifier: MIT
// The address block calculator TZumat: netmask texts, prefix lengths, counts and addresses.
#include "zumat_unit.h"

#include <QByteArray>
#include <QTest>

#include <cstdint>
#include <limits>
#include <string>

namespace {

const std::string base_addr = "192.168.1.10";

// number() takes each octet as an int, so 10 becomes the text "10" and not the character with code
// 10.
QByteArray dotted(const std::array<std::uint8_t, 4>& octet) {
    return QByteArray::number(octet[0]) + '.' + QByteArray::number(octet[1]) + '.' +
           QByteArray::number(octet[2]) + '.' + QByteArray::number(octet[3]);
}

// The expected values are QByteArrays, and QCOMPARE wants both sides in one type, so calculator
// text passes through here first.
QByteArray qb(const std::string& text) {
    return QByteArray::fromStdString(text);
}

std::string sv(const QByteArray& text) {
    return text.toStdString();
}

// The block a calculator describes, on one line: "netmask /length size network-broadcast".
// Comparing the whole line shows every part that differs in one failure message.
QByteArray block(const QByteArray& octets, uint len, qint64 count, const QByteArray& network,
                 const QByteArray& broadcast) {
    return octets + " /" + QByteArray::number(len) + ' ' + QByteArray::number(count) + ' ' +
           network + '-' + broadcast;
}
// Mixes stored results (mask_octet, mask_len, host_count) with the two addresses worked out on
// call. The fields mask and mask_text are not part of the line, so a test that cares about them
// compares them separately.
QByteArray block(const TZumat& z) {
    return block(dotted(z.mask_octet), z.mask_len, z.host_count, qb(z.network_text()),
                 qb(z.broadcast_text()));
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not a
// test itself: it fills the table for the slot of the same name, which then runs once per row.
class TestCalc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void new_calculator();
    void mask_text_data();
    void mask_text();
    void mask_len_data();
    void mask_len();
    void mask_from_len_clamps_on_its_own();
    void host_count_data();
    void host_count();
    void addr_text_data();
    void addr_text();
    void empty_mask_text();
    void empty_addr_text();
    void setters_leave_other_fields();
    void split_quad_data();
    void split_quad();
    void quad_text_data();
    void quad_text();
    void clip_octet_data();
    void clip_octet();
};

void TestCalc::new_calculator() {
    // Being const, this object also requires that network_text() and broadcast_text() can be
    // called without changing the calculator.
    const TZumat z;
    QCOMPARE(dotted(z.mask_octet), QByteArray("0.0.0.0"));
    QCOMPARE(dotted(z.addr_octet), QByteArray("0.0.0.0"));
    QVERIFY(z.addr_text.empty());
    QVERIFY(z.mask_text.empty());
    QCOMPARE(z.addr, 0u);
    QCOMPARE(z.mask, 0u);
    QCOMPARE(z.mask_len, 0u);
    QCOMPARE(z.host_count, 0); // not 4294967296: no netmask worked out yet
    QCOMPARE(qb(z.network_text()), QByteArray("0.0.0.0"));
    // With mask 0 every bit is a host bit, so the broadcast address is all ones even though the
    // address is still 0.
    QCOMPARE(qb(z.broadcast_text()), QByteArray("255.255.255.255"));
}

void TestCalc::mask_text_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<uint>("len");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QByteArray>("network");
    QTest::addColumn<QByteArray>("broadcast");
    // The typed parameters turn each literal into the type of its column. Streaming a bare 64
    // would supply an int where the column holds a qint64, and Qt Test stops on such a mismatch.
    // The order of the values must follow the addColumn calls too.
    const auto row = [](const char* text, const char* octets, uint len, qint64 count,
                        const char* network, const char* broadcast) {
        QTest::newRow(text) << QByteArray(text) << QByteArray(octets) << len << count
                            << QByteArray(network) << QByteArray(broadcast);
    };
    row("255.255.255.192", "255.255.255.192", 26, 64, "192.168.1.0", "192.168.1.63");
    row("255.255.255.0", "255.255.255.0", 24, 256, "192.168.1.0", "192.168.1.255");
    // Only the unbroken run of one bits from the left counts: it ends after 8 bits here, so the
    // later 255 is dropped from the octets.
    row("255.0.255.0", "255.0.0.0", 8, 16777216, "192.0.0.0", "192.255.255.255");
    // 254 is 11111110, so the run ends at 8 + 8 + 7 = 23 bits and the last 255 is lost. The size
    // is 2^(32-23) = 512.
    row("255.255.254.255", "255.255.254.0", 23, 512, "192.168.0.0", "192.168.1.255");
    // The first bit is already zero, which gives length 0. The size 2^32 does not fit in 32 bits,
    // hence the qint64 column.
    row("0.255.255.255", "0.0.0.0", 0, 4294967296, "0.0.0.0", "255.255.255.255");
    row("128.0.0.0", "128.0.0.0", 1, 2147483648, "128.0.0.0", "255.255.255.255");
    row("255.255.255.254", "255.255.255.254", 31, 2, "192.168.1.10", "192.168.1.11");
    // Length 32 is the exception to the 2^(32-len) rule: the expected count is 0, not 1, and
    // network and broadcast are both the address itself.
    row("255.255.255.255", "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10");
    row("300.255.0.0", "255.255.0.0", 16, 65536, "192.168.0.0", "192.168.255.255");
    // Dots alone are not the same as empty text: the four empty parts read as 0 and the count is
    // worked out as 2^32, while empty_mask_text() expects a count of 0.
    row("...", "0.0.0.0", 0, 4294967296, "0.0.0.0", "255.255.255.255");
    // split_quad() turns two numbers into "255", "", "255", "255". The empty second part reads as
    // 0, so the run of ones stops after 8 bits.
    row("255.255", "255.0.0.0", 8, 16777216, "192.0.0.0", "192.255.255.255");
    // The fourth part is everything after the third dot, "224.7". That is no whole number and
    // counts as 0, leaving 24 one bits.
    row("255.255.255.224.7", "255.255.255.0", 24, 256, "192.168.1.0", "192.168.1.255");
    // Boundaries beyond the common cases.
    row("-1.-1.-1.-1", "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10");
    // The prefixes $, x and 0X mark hexadecimal in either letter case: FF, FF and FE give
    // 255.255.254.0.
    row("$FF.xFF.0XfE.0", "255.255.254.0", 23, 512, "192.168.0.0", "192.168.1.255");
}

void TestCalc::mask_text() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, octets);
    QFETCH(uint, len);
    QFETCH(qint64, count);
    QFETCH(QByteArray, network);
    QFETCH(QByteArray, broadcast);
    TZumat z;
    z.set_addr_text(base_addr);
    z.set_mask_text(sv(text));
    QCOMPARE(block(z), block(octets, len, count, network, broadcast));
    // mask holds the same four octets packed into one number, so it must agree with mask_octet
    // after the stray bits are dropped.
    QCOMPARE(qb(TZumat::quad_text(z.mask)), octets);
    QCOMPARE(qb(z.mask_text), text); // never normalised
    QCOMPARE(dotted(z.addr_octet), QByteArray("192.168.1.10"));
}

void TestCalc::mask_len_data() {
    QTest::addColumn<uint>("given");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<uint>("len");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QByteArray>("network");
    QTest::addColumn<QByteArray>("broadcast");
    const auto row = [](const char* tag, uint given, const char* octets, uint len, qint64 count,
                        const char* network, const char* broadcast) {
        QTest::newRow(tag) << given << QByteArray(octets) << len << count << QByteArray(network)
                           << QByteArray(broadcast);
    };
    row("0", 0, "0.0.0.0", 0, 4294967296, "0.0.0.0", "255.255.255.255");
    row("1", 1, "128.0.0.0", 1, 2147483648, "128.0.0.0", "255.255.255.255");
    row("26", 26, "255.255.255.192", 26, 64, "192.168.1.0", "192.168.1.63");
    row("31", 31, "255.255.255.254", 31, 2, "192.168.1.10", "192.168.1.11");
    row("32", 32, "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10");
    // Lengths above 32 are cut to 32, up to the largest 32-bit value, and the stored length
    // becomes 32 as well.
    row("33", 33, "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10");
    row("4294967295", 4294967295u, "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10");
}

void TestCalc::mask_len() {
    QFETCH(uint, given);
    QFETCH(QByteArray, octets);
    QFETCH(uint, len);
    QFETCH(qint64, count);
    QFETCH(QByteArray, network);
    QFETCH(QByteArray, broadcast);
    TZumat z;
    z.set_addr_text(base_addr);
    z.set_mask_text("1.2.3.4"); // stale text, replaced by the built one
    z.set_mask_len(given);
    QCOMPARE(block(z), block(octets, len, count, network, broadcast));
    // Here mask_text is rewritten from the finished netmask, unlike after set_mask_text(), which
    // keeps the text as given.
    QCOMPARE(qb(z.mask_text), octets);
}

// The step that builds the netmask from the prefix length takes any stored length: one
// above 32 is 32 there too, whoever stored it.
void TestCalc::mask_from_len_clamps_on_its_own() {
    for (const std::uint32_t stored : {33u, 40u, 4294967295u}) {
        TZumat z;
        z.set_addr_text(base_addr);
        // Writing the field directly goes round set_mask_len(), so a clamp that existed only in
        // the setter would not help here.
        z.mask_len = stored;
        z.mask_from_len();
        // The line includes mask_len, so mask_from_len() must also put the clamped 32 back into
        // the field, not just build the right mask.
        QCOMPARE(block(z), block("255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10"));
    }
}

void TestCalc::host_count_data() {
    QTest::addColumn<qint64>("given");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<uint>("len");
    QTest::addColumn<qint64>("count");
    // text and octets are separate columns because mask_text keeps the bits derived from the
    // count, while the octets keep only the leading run of ones.
    const auto row = [](const char* tag, qint64 given, const char* text, const char* octets,
                        uint len, qint64 count) {
        QTest::newRow(tag) << given << QByteArray(text) << QByteArray(octets) << len << count;
    };
    // A count of 0 gives the same netmask as a count of 1, and both report back 0, the count that
    // goes with length 32.
    row("0", 0, "255.255.255.255", "255.255.255.255", 32, 0);
    row("1", 1, "255.255.255.255", "255.255.255.255", 32, 0);
    row("2", 2, "255.255.255.254", "255.255.255.254", 31, 2);
    // The text is 2^32 - 3, ending in 256 - 3 = 253, or 11111101. Six leading ones in that octet
    // make length 30, so the count is rounded up to the next power of two, 4.
    row("3", 3, "255.255.255.253", "255.255.255.252", 30, 4);
    row("5", 5, "255.255.255.251", "255.255.255.248", 29, 8);
    row("64", 64, "255.255.255.192", "255.255.255.192", 26, 64);
    row("65", 65, "255.255.255.191", "255.255.255.128", 25, 128);
    row("100", 100, "255.255.255.156", "255.255.255.128", 25, 128);
    row("254", 254, "255.255.255.2", "255.255.255.0", 24, 256);
    row("256", 256, "255.255.255.0", "255.255.255.0", 24, 256);
    row("257", 257, "255.255.254.255", "255.255.254.0", 23, 512);
    // 1000 - 1 = 999 is 3 * 256 + 231. Inverting gives 255 - 3 = 252 and 255 - 231 = 24 in the
    // last two octets, and the run of ones ends at 22 bits, for 1024 addresses.
    row("1000", 1000, "255.255.252.24", "255.255.252.0", 22, 1024);
    row("2147483648", 2147483648, "128.0.0.0", "128.0.0.0", 1, 2147483648);
    row("2147483649", 2147483649, "0.0.0.0", "0.0.0.0", 0, 4294967296);
    row("4294967296", 4294967296, "0.0.0.0", "0.0.0.0", 0, 4294967296);
    row("4294967297", 4294967297, "0.0.0.0", "0.0.0.0", 0, 4294967296);
    row("int64 max", std::numeric_limits<qint64>::max(), "0.0.0.0", "0.0.0.0", 0, 4294967296);
    // The low 32 bits of -1 are all ones, and inverting them gives 0.0.0.0.
    row("-1", -1, "0.0.0.0", "0.0.0.0", 0, 4294967296);
    // Negative counts are not decreased; their low 32 bits decide.
    row("-2147483649 (low bits 7FFFFFFF)", -2147483649, "128.0.0.0", "128.0.0.0", 1, 2147483648);
    row("int64 min (low bits 0)", std::numeric_limits<qint64>::min(), "255.255.255.255",
        "255.255.255.255", 32, 0);
}

void TestCalc::host_count() {
    QFETCH(qint64, given);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, octets);
    QFETCH(uint, len);
    QFETCH(qint64, count);
    TZumat z;
    z.set_addr_text(base_addr);
    z.set_mask_len(26); // stale values, all replaced
    z.set_host_count(given);
    QCOMPARE(qb(z.mask_text), text);
    QCOMPARE(dotted(z.mask_octet), octets);
    QCOMPARE(z.mask_len, len);
    QCOMPARE(z.host_count, count);
}

void TestCalc::addr_text_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QByteArray>("network");
    QTest::addColumn<QByteArray>("broadcast");
    const auto row = [](const char* tag, const QByteArray& text, const char* octets,
                        const char* network, const char* broadcast) {
        QTest::newRow(tag) << text << QByteArray(octets) << QByteArray(network)
                           << QByteArray(broadcast);
    };
    row("10.20.30.40", "10.20.30.40", "10.20.30.40", "10.20.30.0", "10.20.30.255");
    row("300.1.2.3", "300.1.2.3", "255.1.2.3", "255.1.2.0", "255.1.2.255");
    row("-1.2.3.4", "-1.2.3.4", "255.2.3.4", "255.2.3.0", "255.2.3.255");
    // With only two dots the third part is empty and the fourth is the whole text "1.2.3". Neither
    // reads as a number, so both octets are 0.
    row("1.2.3", "1.2.3", "1.2.0.0", "1.2.0.0", "1.2.0.255");
    // The split is "1", "", "1", "2": the first number appears again as the third octet.
    row("1.2", "1.2", "1.0.1.2", "1.0.1.0", "1.0.1.255");
    row("1", "1", "0.0.0.1", "0.0.0.0", "0.0.0.255");
    row("...", "...", "0.0.0.0", "0.0.0.0", "0.0.0.255");
    row("1.2.3.4.5", "1.2.3.4.5", "1.2.3.0", "1.2.3.0", "1.2.3.255");
    row("leading space", " 1.2.3.4", "1.2.3.4", "1.2.3.0", "1.2.3.255");
    // A space after the number makes the last part unreadable, so it counts as 0, while a space
    // before the first number is accepted.
    row("trailing space", "1.2.3.4 ", "1.2.3.0", "1.2.3.0", "1.2.3.255");
    row("$C0.x10.0.1", "$C0.x10.0.1", "192.16.0.1", "192.16.0.0", "192.16.0.255");
    // Boundaries beyond the common cases.
    row("out of int32 range counts as 0", "2147483648.1.2.3", "0.1.2.3", "0.1.2.0", "0.1.2.255");
    row("int32 max clips to 255", "2147483647.1.2.3", "255.1.2.3", "255.1.2.0", "255.1.2.255");
    // The 300 leading spaces put every dot past position 255 as well, so this row fails if the
    // search for dots is cut short.
    row("dots beyond character 127", QByteArray(300, ' ') + "10.20.30.40", "10.20.30.40",
        "10.20.30.0", "10.20.30.255");
    row("long last part", "1.2.3." + QByteArray(300, '0') + "4", "1.2.3.4", "1.2.3.0", "1.2.3.255");
}

void TestCalc::addr_text() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, octets);
    QFETCH(QByteArray, network);
    QFETCH(QByteArray, broadcast);
    TZumat z;
    z.set_addr_text(sv(text));
    // A fixed /24 makes the expected network and broadcast differ from the address in the last
    // octet alone.
    z.set_mask_len(24);
    QCOMPARE(qb(z.addr_text), text);
    QCOMPARE(dotted(z.addr_octet), octets);
    QCOMPARE(qb(TZumat::quad_text(z.addr)), octets);
    QCOMPARE(qb(z.network_text()), network);
    QCOMPARE(qb(z.broadcast_text()), broadcast);
}

void TestCalc::empty_mask_text() {
    // On a new calculator nothing changes.
    TZumat fresh;
    fresh.set_mask_text("");
    QCOMPARE(fresh.mask, 0u);
    QCOMPARE(fresh.mask_len, 0u);
    QCOMPARE(fresh.host_count, 0);

    // After a netmask: mask and mask_octet stay, mask_len and host_count become 0.
    TZumat z;
    z.set_addr_text(base_addr);
    z.set_mask_text("255.255.255.0");
    z.set_mask_text("");
    QVERIFY(z.mask_text.empty());
    QCOMPARE(dotted(z.mask_octet), QByteArray("255.255.255.0"));
    QCOMPARE(z.mask, 0xFFFFFF00u);
    QCOMPARE(z.mask_len, 0u);
    QCOMPARE(z.host_count, 0);
    QCOMPARE(qb(z.network_text()), QByteArray("192.168.1.0"));
    QCOMPARE(qb(z.broadcast_text()), QByteArray("192.168.1.255"));
}

void TestCalc::empty_addr_text() {
    TZumat fresh;
    fresh.set_addr_text("");
    QCOMPARE(fresh.addr, 0u);
    QCOMPARE(dotted(fresh.addr_octet), QByteArray("0.0.0.0"));

    TZumat z;
    z.set_addr_text(base_addr);
    z.set_addr_text("");
    QVERIFY(z.addr_text.empty());
    // The old address stays in its numeric form too: C0, A8, 01, 0A are 192, 168, 1, 10. Only the
    // text is cleared.
    QCOMPARE(z.addr, 0xC0A8010Au);
    QCOMPARE(dotted(z.addr_octet), QByteArray("192.168.1.10"));
}

void TestCalc::setters_leave_other_fields() {
    TZumat z;
    z.set_addr_text(base_addr);
    z.set_mask_len(26);
    z.set_addr_text("10.0.0.77");
    QCOMPARE(z.mask_len, 26u);
    QCOMPARE(z.host_count, 64);
    QCOMPARE(qb(z.mask_text), QByteArray("255.255.255.192"));
    // The new address is combined with the /26 mask kept from before: 77 & 192 = 64.
    QCOMPARE(qb(z.network_text()), QByteArray("10.0.0.64"));
    z.set_host_count(1000);
    QCOMPARE(qb(z.addr_text), QByteArray("10.0.0.77"));
    QCOMPARE(dotted(z.addr_octet), QByteArray("10.0.0.77"));
    // A count of 1000 gives /22, whose ten host bits are all ones in the broadcast address: 3 in
    // the third octet and 255 in the fourth.
    QCOMPARE(qb(z.broadcast_text()), QByteArray("10.0.3.255"));
}

void TestCalc::split_quad_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("parts");
    const auto row = [](const char* text, const QByteArrayList& parts) {
        QTest::newRow(text) << QByteArray(text) << parts;
    };
    row("1.2.3.4", {"1", "2", "3", "4"});
    // Only the first three dots separate, so the rest stays together as "4.5".
    row("1.2.3.4.5", {"1", "2", "3", "4.5"});
    row("1.2.3", {"1", "2", "", "1.2.3"});
    row("1.2", {"1", "", "1", "2"});
    row("12.34", {"12", "", "12", "34"});
    // Without a dot the whole text is the last part, which is why the address "1" becomes 0.0.0.1.
    row("7", {"", "", "", "7"});
    row("", {"", "", "", ""});
    row(".", {"", "", "", ""});
    row("...", {"", "", "", ""});
    // Two dots with nothing after them follow the same rule as "1.2.3": an empty third part and
    // the whole text as the fourth.
    row("1..", {"1", "", "", "1.."});
}

void TestCalc::split_quad() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, parts);
    const std::array<std::string, 4> got = TZumat::split_quad(sv(text));
    // The extra parentheses are needed because the preprocessor ignores braces and would take the
    // commas between the parts as separators of macro arguments.
    QCOMPARE((QByteArrayList{qb(got[0]), qb(got[1]), qb(got[2]), qb(got[3])}), parts);
}

void TestCalc::quad_text_data() {
    QTest::addColumn<uint>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("0") << 0u << QByteArray("0.0.0.0");
    QTest::newRow("all ones") << 0xFFFFFFFFu << QByteArray("255.255.255.255");
    // The octets are 01, 00, 0A and 00, so this row catches zero padding, a skipped zero octet and
    // hexadecimal output.
    QTest::newRow("no leading zeros") << 0x01000A00u << QByteArray("1.0.10.0");
}

void TestCalc::quad_text() {
    QFETCH(uint, value);
    QFETCH(QByteArray, text);
    QCOMPARE(qb(TZumat::quad_text(value)), text);
}

void TestCalc::clip_octet_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("clipped");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("255") << 255 << 255;
    QTest::newRow("256") << 256 << 255;
    QTest::newRow("-1") << -1 << 255;
    QTest::newRow("int32 min") << std::numeric_limits<int>::min() << 255;
}

void TestCalc::clip_octet() {
    QFETCH(int, value);
    QFETCH(int, clipped);
    std::int32_t v = value;
    // clip_octet() changes its argument in place, so the result is read back from v.
    TZumat::clip_octet(v);
    QCOMPARE(v, clipped);
}

// This main() creates no application object, which is enough here because the tests need neither
// an event loop nor widgets.
QTEST_APPLESS_MAIN(TestCalc)
#include "test_calc.moc"
