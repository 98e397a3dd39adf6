#include "app/tick_captions.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace vudizoda {
namespace {

struct ClockCase {
    const char* locale;
    LocalTime time;
    const char* shown;  // after the prefix
};

constexpr LocalTime at(int hour, int minute, int second) {
    return {2018, 1, 1, hour, minute, second, 2};
}

// What a user of each locale reads: the locale's long time format with its own digits and
// AM/PM text, no zone, nothing left of it, and no letter Qt cannot render.
TEST(TickCaptions, ClockReadsAsInTheLocale) {
    const ClockCase cases[] = {
        {"C", at(20, 11, 40), "20:11:40"},
        {"C", at(8, 5, 3), "08:05:03"},
        {"en_US", at(20, 11, 40), "8:11:40 PM"},
        {"en_US", at(0, 0, 5), "12:00:05 AM"},
        {"de_DE", at(8, 5, 3), "08:05:03"},
        {"zh_CN", at(20, 11, 40), "20:11:40"},     // zone in front: "t HH:mm:ss"
        {"zh_TW", at(20, 11, 40), "下午8:11:40"},  // "Bh:mm:ss [t]"
        {"zh_TW", at(8, 5, 3), "上午8:05:03"},
        {"zh_TW", at(0, 0, 5), "上午12:00:05"},
        {"zh_TW", at(12, 0, 0), "下午12:00:00"},
        {"ja_JP", at(20, 11, 40), "20時11分40秒"},
        {"ja_JP", at(8, 5, 3), "8時05分03秒"},
        {"ar_EG", at(20, 11, 40), "٨:١١:٤٠ م"},
        {"ar_EG", at(8, 5, 3), "٨:٠٥:٠٣ ص"},
        {"ko_KR", at(20, 11, 40), "오후 8시 11분 40초"},
        {"yue_HK", at(20, 11, 40), "下午8:11:40"},      // "APh:mm:ss [t]"
        {"fa_IR", at(20, 11, 40), "۲۰:۱۱:۴۰"},          // "H:mm:ss (t)"
        {"be_BY", at(20, 11, 40), "20:11:40"},          // "HH:mm:ss, t"
        {"bg_BG", at(20, 11, 40), "20:11:40 ч."},       // "H:mm:ss 'ч'. t"
        {"nds_DE", at(20, 11, 40), "Klock 20.11:40"},   // "'Klock' H.mm:ss (t)"
        {"eo", at(20, 11, 40), "20-a horo kaj 11:40"},  // a quoted "a" is no AM/PM
    };
    for (const ClockCase& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        SCOPED_TRACE(std::string(c.locale) + " " +
                     locale.timeFormat(QLocale::LongFormat).toStdString());
        TickCaptions captions(QStringLiteral("现在时间："), locale);
        EXPECT_EQ(captions.clock_text(c.time).toStdString(), std::string("现在时间：") + c.shown);
    }
}

struct FormatCase {
    const char* locale;
    const char* format;
    const char* shown;
};

// Formats a user may set for the system (no locale of Qt 6.4 has them).
TEST(TickCaptions, ClockDropsTheZoneOfAnyFormat) {
    const FormatCase cases[] = {
        {"C", "HH:mm:ss 't'", "20:11:40 t"},  // a quoted t is text
        {"C", "HH:mm:ss ''t''", "20:11:40"},
        {"C", "HH:mm:ss 「t」", "20:11:40"},
        {"C", "HH:mm:ss（ t ）", "20:11:40"},
        {"C", "tttt, HH:mm:ss", "20:11:40"},
        {"en_US", "h:mm:ss [t] AP", "8:11:40 PM"},
        {"C", "h:mm:ss t 'o''clock'", "20:11:40 o'clock"},
        {"zh_TW", "BBBB h:mm:ss", "下午 8:11:40"},
        {"zh_TW", "'B'HH:mm:ss", "B20:11:40"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.format);
        TickCaptions captions({}, QLocale(QString::fromLatin1(c.locale)),
                              QString::fromUtf8(c.format));
        EXPECT_EQ(captions.clock_text(at(20, 11, 40)).toStdString(), c.shown);
    }
}

TEST(TickCaptions, CountdownHasAtLeastThreeDigits) {
    TickCaptions captions({}, QLocale::c());
    const std::pair<int, const char*> cases[] = {{60, "060"},  {5, "005"},     {0, "000"},
                                                 {300, "300"}, {1000, "1000"}, {-5, "-05"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(captions.countdown_text(value).toStdString(), text);
}

}  // namespace
}  // namespace vudizoda
