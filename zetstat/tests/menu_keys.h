// Key sequences that reach zetstat's screens from the idle main screen, for
// tests that drive the program by keys.
#pragma once

#include <string>

namespace zetstat::testing {

inline const std::string kDataMenu = "F10 Enter ";
inline const std::string kNewSamples = kDataMenu + "Enter Enter ";
inline const std::string kNewDistribution = kDataMenu + "Enter Down Enter ";
inline const std::string kLoad = kDataMenu + "Down Enter ";
inline const std::string kView = kDataMenu + "Down Down Enter ";
inline const std::string kSave = kDataMenu + "Down Down Down Enter ";
inline const std::string kDiscard = kDataMenu + "Down Down Down Down Enter ";
inline const std::string kAnalysisMenu = "F10 Right Enter ";
inline const std::string kBarChart = kAnalysisMenu + "Enter ";
inline const std::string kPieChart = kAnalysisMenu + "Down Enter ";
inline const std::string kRegression = kAnalysisMenu + "Down Down Enter ";

// A name typed into the save dialogue, then Enter.
inline std::string Named(const std::string& name) { return "\"" + name + "\" Enter "; }

}  // namespace zetstat::testing
