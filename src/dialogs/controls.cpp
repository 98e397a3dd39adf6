#include "dialogs/controls.h"

#include <QStringList>

namespace vudizoda {

QFont dialog_font() {
    QFont f(QStringLiteral("宋体"));
    const char* families[] = {"宋体",
                              "SimSun",
                              "NSimSun",
                              "AR PL UMing CN",
                              "Noto Serif CJK SC",
                              "WenQuanYi Micro Hei",
                              "Microsoft YaHei"};
    QStringList list;
    for (const char* name : families) list << QString::fromUtf8(name);
    f.setFamilies(list);
    f.setPointSize(9);
    return f;
}

}  // namespace vudizoda
