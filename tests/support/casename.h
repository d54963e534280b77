#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names each case of a parameterised test by its `name` field, with every character that a
// test's name may not hold written as '_': INSTANTIATE_TEST_SUITE_P(..., CaseName()).
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case> &info) const {
        std::string name;
        for (const char ch : std::string(info.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    }
};
