#include "CaughtFailure.h"

#include "platform/Failure.h"

QString CaughtFailure::Of(const std::function<void()>& act) {
    try {
        act();
    } catch (const Failure& failure) {
        return failure.Message();
    }
    return QString();
}
