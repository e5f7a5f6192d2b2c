// Names the cases of a parameterised test after the `Name` field of their row.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kesto::test {

struct RowName {
    template <class TRow> std::string operator()(const testing::TestParamInfo<TRow>& row) const
    {
        return row.param.Name;
    }
};

} // namespace kesto::test
