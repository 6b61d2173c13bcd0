#pragma once

#include "platform/FilePanels.h"
#include "platform/NotificationCenter.h"
#include "support/ScreenTesting.h"
#include "toolkit/ToolServices.h"
#include "tools/colors/engine/ColorTestSupport.h"

#include <QLineEdit>
#include <QTest>

#include <deque>
#include <functional>
#include <ostream>
#include <memory>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// A save panel that answers at once with a path chosen by the test (empty: the user cancels).
class FakeFilePanels final : public FilePanels {
public:
    void chooseFilesToOpen(QWidget*, const OpenRequest&, std::function<void(const QStringList&)> done) override
    {
        done({});
    }
    void chooseSaveFile(QWidget*, const SaveRequest& request, std::function<void(const QString&)> done) override
    {
        requests.append(request);
        if (beforeAnswer)
            beforeAnswer();
        done(withDefaultSuffix(answer, request));  // as the real panel does
        if (afterAnswer)
            afterAnswer();
    }

    QString answer;
    std::function<void()> beforeAnswer;
    std::function<void()> afterAnswer;
    QList<SaveRequest> requests;
};

// Opens colour screens as the router does, with a scripted random source, an in-memory clipboard, a
// fake save panel and a notification centre of their own.
class ColorScreenTest : public ::testing::Test {
protected:
    template <typename View>
    std::unique_ptr<View> open(const QString& toolName, std::deque<std::uint64_t> draws = {})
    {
        random = std::make_unique<ScriptedRandom>(std::move(draws));
        services = std::make_unique<ToolServices>(ToolServices::Parts{
            .files = &files, .random = random.get(), .notifications = &notifications});
        auto view = std::make_unique<View>(toolContext(toolName, [this] { ++backs; }, services.get()));
        present(*view);
        return view;
    }

    // The user clicks into the field, replaces its text key by key, and stays in it.
    static void retype(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    MemoryClipboard clipboard;
    FakeFilePanels files;
    NotificationCenter notifications;
    std::unique_ptr<ScriptedRandom> random;
    std::unique_ptr<ToolServices> services;
    int backs = 0;
};
