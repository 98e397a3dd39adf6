/*
 * Lists the schedule editor's rows, none with language texts, so text() gives the design text for
 * every code.
 */
#include "lang/caption_table.h"

namespace vudizoda::lang {

// The schedule editor is Chinese only: no row changes with the language.
std::span<const CaptionRow> settime_captions() {
    // A static constexpr local is built at compile time, so the returned span stays valid after
    // return.
    static constexpr CaptionRow rows[] = {
        {"", Prop::Caption, "时间表设置"},
        {"Command6", Prop::Caption, "清空"},
        {"Command7", Prop::Caption, "删除"},
        {"Command5", Prop::Caption, "加入"},
        {"Command4", Prop::Caption, "1分钟重启"},
        {"Command3", Prop::Caption, "1分钟后强关"},
        {"Command2", Prop::Caption, "2分钟后开机"},
        {"Command1", Prop::Caption, "加载"},
        {"Command9", Prop::Caption, "保存"},
        {"DTPicker1", Prop::AccessibleName, "时间"},
        {"Combo3", Prop::AccessibleName, "动作"},
        {"Combo3Label", Prop::Caption, "动作"},
        {"MSHFlexGrid1", Prop::AccessibleName, "时间表"},
    };
    return rows;
}

}  // namespace vudizoda::lang
