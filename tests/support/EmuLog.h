#pragma once

#include <QLoggingCategory>

namespace TqsTest {

// Log of the fixtures: warnings on by default, decoded requests at info level (off unless enabled).
Q_DECLARE_LOGGING_CATEGORY(lcEmulator)

} // namespace TqsTest
