#pragma once

#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace scanwright {

// The end-to-end suites run on the radio as this program's simulator words its answers by the book,
// and on one that hands them over longer, with returns, and in pieces with gaps between them (kept
// short here so that a download of 1000 channels stays quick).
inline SimOptions withAnswers(SimOptions options, Answers answers) {
    options.answers = answers;
    options.pieceGapMinMs = 1;
    options.pieceGapMaxMs = 3;
    return options;
}

inline const auto AnswerFormsUnderTest = testing::Values(Answers::Exact, Answers::Pieces);

inline std::string answerFormName(Answers answers) {
    switch (answers) {
    case Answers::Exact:
        return "exact";
    case Answers::Cr:
        return "cr";
    case Answers::Long:
        return "long";
    case Answers::Pieces:
        return "pieces";
    }
    return "unknown";
}

inline std::string answerFormTestName(const testing::TestParamInfo<Answers>& info) {
    return answerFormName(info.param);
}

inline void PrintTo(Answers answers, std::ostream* out) {
    *out << answerFormName(answers);
}

} // namespace scanwright
