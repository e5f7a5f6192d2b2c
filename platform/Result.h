// TResult: the value a decoder of outside input returns, or the reason it could not.
#pragma once

#include "platform/Errors.h"

#include <optional>
#include <string>
#include <utility>

namespace kesto {

/// The failure half of a TResult: a text for the log or the player.
struct TError {
    std::string Text;
};

/// Either a value or an error text; never throws on construction from bad input.
template <class T> class [[nodiscard]] TResult {
public:
    TResult(T value)
        : FValue(std::move(value))
    {
    }
    TResult(TError error)
        : FError(std::move(error.Text))
    {
    }

    bool Ok() const { return FValue.has_value(); }
    explicit operator bool() const { return Ok(); }

    T& Value()
    {
        KESTO_ASSERT(Ok());
        return *FValue;
    }
    const T& Value() const
    {
        KESTO_ASSERT(Ok());
        return *FValue;
    }
    const std::string& Error() const { return FError; }

private:
    std::optional<T> FValue;
    std::string FError;
};

} // namespace kesto
