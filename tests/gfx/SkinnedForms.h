// Windows with skinned controls for the control tests: a form from a layout table with its TA2Form, on
// the headless form host, with fake glyphs and a temporary game folder.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Form.h"
#include "gfx/A2Font.h"
#include "gfx/A2Form.h"
#include "gfx/A2TextBitmap.h"
#include "platform/PathResolver.h"
#include "tests/gfx/FakeGlyphs.h"
#include "tests/host/FormHost.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <span>
#include <string>

namespace kesto::test {

/// A window whose TA2Form is made first and whose controls come from a layout table. The test sets the
/// TA2Form's properties, then calls Loaded, as reading a form file would.
class TSkinnedForm final : public TForm {
public:
    TSkinnedForm(TApplication& application, TA2Toolkit& toolkit, std::string name, TRect bounds,
        std::span<const TComponentDesc> rows)
        : TForm(application)
    {
        SetName(std::move(name));
        SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
        A2Form = &Add<TA2Form>("A2Form", toolkit);
        BuildLayout(*this, rows);
    }

    TA2Form* A2Form = nullptr;
};

/// The toolkit over fake glyphs (every character a block 5 pixels wide, advancing 7) and a game folder.
class TSkinnedHost {
public:
    TFormHost Host;
    TFakeGlyphs Glyphs;
    TA2FontClass Fonts { Glyphs };
    TA2TextBitmap TextBitmap { Fonts };
    TTempDir Dir;
    TPathResolver Files { Dir.Path() };
    TA2Toolkit Toolkit { Fonts, TextBitmap, Files };

    TSkinnedForm& MakeForm(std::string name, TRect bounds, std::span<const TComponentDesc> rows)
    {
        return Host.App().CreateForm<TSkinnedForm>(Toolkit, std::move(name), bounds, rows);
    }
};

} // namespace kesto::test
