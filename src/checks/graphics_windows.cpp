// Video controllers on Windows: Win32_VideoController through WMI, in the order it reports them.
#include "checks/graphics.h"
#include "checks/wmi_windows.h"

namespace vudizoda {
namespace {

class WmiGraphicsSource final : public GraphicsSource {
public:
    Result<std::vector<std::string>> controllers() override {
        const auto rows = wmi_query(L"SELECT Name FROM Win32_VideoController", {L"Name"});
        if (!rows)
            return Result<std::vector<std::string>>::failure(
                "the WMI query of video controllers failed");
        std::vector<std::string> names;
        for (const WmiRow& row : *rows) names.push_back(row.at(0));
        return names;
    }
};

}  // namespace

std::unique_ptr<GraphicsSource> make_system_graphics_source(const std::string&) {
    return std::make_unique<WmiGraphicsSource>();
}

}  // namespace vudizoda
