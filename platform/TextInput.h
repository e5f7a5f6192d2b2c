// The input-method switch of the platform, and SetImeMode over it.
#pragma once

namespace kesto {

/// A window's input-method context. Backends without an input method have none.
class ITextInput {
public:
    virtual ~ITextInput() = default;
    /// Sets the conversion mode, keeping the sentence mode.
    virtual void SetConversionMode(int mode) = 0;
};

/// Switches the window's input method to `mode` when it has one; does nothing otherwise.
inline void SetImeMode(ITextInput* window, int mode)
{
    if (window != nullptr)
        window->SetConversionMode(mode);
}

} // namespace kesto
