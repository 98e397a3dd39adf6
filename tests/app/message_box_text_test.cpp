#include "app/message_box_text.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextDocument>

namespace vudizoda {
namespace {

QString view(const MessageBoxText& box) { return box.document()->toPlainText(); }

// The view held back while the box is unseen is the view a shown box builds piece by piece,
// CR LF split across pieces included, and it is there, scrolled to the end, on showing.
TEST(MessageBoxText, UnseenBoxCatchesUpOnShowAndShownBoxFollowsAtOnce) {
    const QString pieces[] = {QStringLiteral("one\r"), QStringLiteral("\ntwo\rthree\n"),
                              QStringLiteral("four\r\n")};
    MessageBoxText shown;
    shown.resize(200, 60);
    shown.show();
    MessageBoxText unseen;
    unseen.resize(200, 60);
    for (const QString& piece : pieces) {
        shown.append(piece);
        unseen.append(piece);
    }
    EXPECT_EQ(view(shown), QStringLiteral("one\ntwothreefour\n"));
    EXPECT_EQ(unseen.text(), QStringLiteral("one\r\ntwo\rthree\nfour\r\n"));
    EXPECT_EQ(view(unseen), QString());  // nothing laid out while nobody looks

    unseen.show();
    EXPECT_EQ(view(unseen), view(shown));
    EXPECT_EQ(unseen.verticalScrollBar()->value(), unseen.verticalScrollBar()->maximum());

    unseen.append(QStringLiteral("five"));  // seen now: in the view at once
    EXPECT_EQ(view(unseen), QStringLiteral("one\ntwothreefour\nfive"));
}

TEST(MessageBoxText, TextSetWhileUnseenReplacesTheViewOnShow) {
    MessageBoxText box;
    box.show();
    box.append(QStringLiteral("old\r\n"));
    box.hide();
    box.append(QStringLiteral("lost\r\n"));
    box.set_text(QStringLiteral("new\r\n"));
    box.append(QStringLiteral("more"));
    EXPECT_EQ(view(box), QStringLiteral("old\n"));
    box.show();
    EXPECT_EQ(view(box), QStringLiteral("new\nmore"));
}

}  // namespace
}  // namespace vudizoda
