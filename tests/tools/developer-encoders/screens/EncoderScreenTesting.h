#pragma once

#include "platform/FilePanels.h"
#include "platform/NotificationCenter.h"
#include "platform/core/Clock.h"
#include "platform/core/SecureRandom.h"
#include "support/ScreenTesting.h"
#include "toolkit/ToolServices.h"

#include <QApplication>
#include <QTimeZone>

#include <memory>

// A save panel that answers at once with a path the test chose ("" = the user cancelled).
class AnsweringFilePanels final : public FilePanels {
public:
    void chooseFilesToOpen(QWidget*, const OpenRequest&, std::function<void(const QStringList&)> done) override { done({}); }
    void chooseSaveFile(QWidget*, const SaveRequest& request, std::function<void(const QString&)> done) override
    {
        lastRequest = request;
        ++saveRequests;
        done(withDefaultSuffix(answer, request));  // as the real panel does
    }
    QString answer;
    SaveRequest lastRequest;
    int saveRequests = 0;
};

// Bytes 0, 1, 2, … in turn, so every UUID differs and is known in advance.
class CountingRandom final : public SecureRandom {
public:
    bool fill(void* data, std::size_t size) override
    {
        auto* bytes = static_cast<unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(next++);
        return true;
    }
    unsigned next = 0;
};

// Screens made as the router makes them, with every service a fake the test controls: the clipboard
// (also the program-wide one, which the shared copy buttons use), a clock standing still in Berlin,
// counting random bytes, a save panel and a notification centre of their own.
class EncoderScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Pasteboard::setGeneral(&clipboard); }
    void TearDown() override { Pasteboard::setGeneral(nullptr); }

    template <typename View>
    std::unique_ptr<View> open(const QString& toolName, std::function<void()> onBack = [] {})
    {
        auto view = std::make_unique<View>(toolContext(toolName, std::move(onBack), &services));
        present(*view);
        return view;
    }

    MemoryPasteboard clipboard;
    FixedClock clock{QDateTime(QDate(2025, 3, 14), QTime(12, 0), Qt::UTC), "Europe/Berlin"};
    CountingRandom random;
    AnsweringFilePanels files;
    NotificationCenter notifications;
    ToolServices services{ToolServices::Parts{&clipboard, nullptr, nullptr, &files, &random, &clock, &notifications}};
};

// Types into whatever has the keyboard focus, as the user would.
inline void typeHere(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    type(target, text);
}
