// TToolWindowStub: a tool window whose own contents are not built yet.
#pragma once

#include "forms/Form.h"

#include <string_view>

namespace kesto {

class IWindowHost;

/// A hidden, empty form with its name and its skinned surface, registered with the main window as
/// every tool window is.
class TToolWindowStub final : public TForm {
public:
    TToolWindowStub(TApplication& application, IWindowHost& host, std::string_view name);
};

} // namespace kesto
