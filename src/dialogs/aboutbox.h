#pragma once

#include <QWidget>

#include "dialogs/dialog_host.h"

namespace vudizoda {

// Name, version, date and maker, in the language in effect when it opens. Modeless, one at a
// time, gone once closed.
class aboutbox final : public QWidget {
public:
    static aboutbox* show_instance(DialogHost& host, QWidget* parent = nullptr);

    explicit aboutbox(DialogHost& host, QWidget* parent = nullptr);

private:
    void set_language();

    DialogHost& m_host;
};

}  // namespace vudizoda
