/*
 * Checks the about box for each language code: its title, its name label and its picture. It also
 * checks that the empty second label stays hidden once shown, and that show_instance hands back
 * the one open box rather than making another.
 */
#include "dialogs/aboutbox.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "dialog_test_helpers.h"
#include "fake_dialog_host.h"

namespace vudizoda::testing {
namespace {

TEST(Aboutbox, TextsOfTheLanguageInEffectWhenItOpens) {
    // Codes 0 and 1 expect the same Chinese name; only codes 2 and 3 give other texts.
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0, "Duvova 喂狗器 v1.50"},
        {1, "Duvova 喂狗器 v1.50"},
        {2, "Duvova feed dog tool v1.50"},
        {3, "Duvova 餵狗器 v1.50"},
    };
    for (const auto& [code, name] : cases) {
        FakeDialogHost host;
        host.code = code;
        aboutbox box(host);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("about"));
        EXPECT_EQ(child<QLabel>(&box, "Label1")->text(), QString::fromUtf8(name));
        EXPECT_EQ(child<QLabel>(&box, "Label2")->text(), QString());
        // Empty in every language: hidden, so a screen reader meets no empty, nameless label.
        box.show();
        EXPECT_FALSE(child<QLabel>(&box, "Label2")->isVisible());
        EXPECT_FALSE(child<QLabel>(&box, "Picture1")->pixmap().isNull());
    }
}

TEST(Aboutbox, OneAtATimeAndModeless) {
    FakeDialogHost host;
    aboutbox* box = aboutbox::show_instance(host);
    // A second call while the first box exists must return the same pointer, and the test then
    // deletes that box itself.
    EXPECT_EQ(aboutbox::show_instance(host), box);
    EXPECT_FALSE(box->isModal());
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMinMaxButtonsHint);
    delete box;
}

}  // namespace
}  // namespace vudizoda::testing
