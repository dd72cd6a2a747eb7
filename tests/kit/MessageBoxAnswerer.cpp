/*
 * Stands in for the user while the object lives: the constructor registers it as message presenter
 * and points the terminate hook and the event-log sink at its own members, and the destructor
 * takes all three away. Answers queued beforehand are consumed oldest first by Show and
 * SelectFolder.
 */
#include "tests/kit/MessageBoxAnswerer.h"

#include "platform/EventLog.h"

#include <gtest/gtest.h>

TMessageBoxAnswerer::TMessageBoxAnswerer()
{
    SetMessagePresenter(this);
    SetTerminateHook([this] { ++terminateRequests_; });
    TfisNTEventLog::SetSink([this](const QString& source, const QString& text) {
        logEntries_.push_back({source, text});
    });
}

TMessageBoxAnswerer::~TMessageBoxAnswerer()
{
    // The hooks capture this, so they must be gone before the members they write to are destroyed.
    TfisNTEventLog::SetSink({});
    SetTerminateHook({});
    SetMessagePresenter(nullptr);
}

void TMessageBoxAnswerer::Answer(int modalResult)
{
    answers_.push_back(modalResult);
}

void TMessageBoxAnswerer::AnswerFolder(const QString& folder)
{
    folders_.push_back(folder);
}

const TMessageBoxAnswerer::TShownBox& TMessageBoxAnswerer::LastBox() const
{
    // EXPECT_FALSE does not stop the test, so an empty static box gives the returned reference
    // something lasting to refer to.
    static const TShownBox none;
    EXPECT_FALSE(boxes_.empty()) << "no message box was shown";
    return boxes_.empty() ? none : boxes_.back();
}

int TMessageBoxAnswerer::Show(const TMessageBoxRequest& request)
{
    TShownBox box{request.Caption, request.Text, request.Type, {}, {}};
    int defaultResult = mrNone;
    for (const auto& [button, caption] : request.ButtonCaptions) {
        box.ButtonCaptions.append(caption);
        if (button == request.DefaultButton) {
            box.DefaultButtonCaption = caption;
            defaultResult = ModalResultOf(button);
        }
    }
    // Without a listed default button the first button answers; a box without buttons yields
    // mrNone.
    if (defaultResult == mrNone && !request.ButtonCaptions.empty())
        defaultResult = ModalResultOf(request.ButtonCaptions.front().first);
    // Recorded before an answer is chosen, so an unexpected box is listed too.
    boxes_.push_back(box);
    if (answers_.empty()) {
        if (failOnUnexpected_)
            ADD_FAILURE() << "unexpected message box: " << qPrintable(request.Text);
        return defaultResult;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

bool TMessageBoxAnswerer::SelectFolder(const QString& /*caption*/, const QString& /*root*/, QString& folder)
{
    if (folders_.empty())
        return false;
    folder = folders_.front();
    folders_.pop_front();
    return true;
}
