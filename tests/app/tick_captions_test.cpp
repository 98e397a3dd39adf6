#include "app/tick_captions.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTime>

namespace vudizoda {
namespace {

// The clock line is what the locale's own formatting gives, in every format a system may use.
TEST(TickCaptions, ClockTextMatchesTheLocalesFormatting) {
    const QString formats[] = {QStringLiteral("HH:mm:ss"), QStringLiteral("h:mm:ss AP"),
                               QStringLiteral("hh:mm:ss ap"), QStringLiteral("H.mm 'Uhr' s"),
                               QStringLiteral("a h:m:s")};
    const LocalTime times[] = {{2018, 1, 1, 0, 0, 5},
                               {2018, 1, 1, 8, 30, 45},
                               {2018, 1, 1, 12, 7, 0},
                               {2018, 1, 1, 23, 59, 59}};
    for (const QString& format : formats) {
        TickCaptions captions(QStringLiteral("现在时间："), format);
        for (const LocalTime& t : times) {
            SCOPED_TRACE(format.toStdString() + " " + std::to_string(t.hour));
            const QString expected =
                QStringLiteral("现在时间：") +
                QLocale::system().toString(QTime(t.hour, t.minute, t.second), format);
            EXPECT_EQ(captions.clock_text(t).toStdString(), expected.toStdString());
        }
    }
}

TEST(TickCaptions, CountdownHasAtLeastThreeDigits) {
    TickCaptions captions({}, QStringLiteral("HH:mm:ss"));
    const std::pair<int, const char*> cases[] = {{60, "060"},  {5, "005"},     {0, "000"},
                                                 {300, "300"}, {1000, "1000"}, {-5, "-05"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(captions.countdown_text(value).toStdString(), text);
}

}  // namespace
}  // namespace vudizoda
