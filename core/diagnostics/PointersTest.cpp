/*
 * Turns pointer messages into text and adds it to the end of a label.
 */
#include "core/diagnostics/PointersTest.h"

namespace sk {

void PointersTest::DeclareMessages(MessageTable& t) {
    t.Add("LogPointerDown", &PointersTest::LogPointerDown);
    t.Add("LogPointerUp", &PointersTest::LogPointerUp);
    t.Add("AppendLog", &PointersTest::AppendLog);
}

void PointersTest::LogPointerDown(int pointerId) {
    AppendLog(std::to_string(pointerId) + " PointerDown");
}

void PointersTest::LogPointerUp(int pointerId) {
    AppendLog(std::to_string(pointerId) + " PointerUp");
}

void PointersTest::AppendLog(std::string text) {
    // The label itself holds the history, so text set elsewhere stays in front of the new entry.
    if (logger)
        logger->SetText(logger->text() + " -" + text + "- ");
}

}  // namespace sk
