#include "log/SessionSummary.h"

#include <algorithm>

double SessionSummary::PerMinute() const {
    return durationMs < 1000 ? 0.0 : accepted / Minutes();
}

double SessionSummary::RefusedShare() const {
    const int presses = accepted + refused;
    return presses == 0 ? 0.0 : static_cast<double>(refused) / presses;
}

qint64 SessionSummary::Median(std::vector<qint64> values) {
    if (values.empty()) {
        return -1;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0) {
        return *middle;
    }
    const qint64 upper = *middle;
    const qint64 lower = *std::max_element(values.begin(), middle);
    return (lower + upper) / 2;
}
