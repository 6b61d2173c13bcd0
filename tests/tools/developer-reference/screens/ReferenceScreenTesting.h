#pragma once

#include "../engine/FakeHttpService.h"
#include "platform/Pasteboard.h"
#include "support/ScreenTesting.h"
#include "toolkit/ToolServices.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <memory>

// Screens of the reference area opened as the router opens them, with an in-memory clipboard and a
// scripted HTTP client: no test reaches the network.
class ReferenceScreenTest : public ::testing::Test {
protected:
    ReferenceScreenTest() : services(ToolServices::Parts{.clipboard = &pasteboard, .http = &http})
    {
        Pasteboard::setGeneral(&pasteboard);
    }
    ~ReferenceScreenTest() override { Pasteboard::setGeneral(nullptr); }

    template <typename View, typename... Args>
    std::unique_ptr<View> open(const QString& toolName, Args&&... args)
    {
        auto view = std::make_unique<View>(toolContext(toolName, [this] { ++backs; }, &services), std::forward<Args>(args)...);
        present(*view);
        return view;
    }

    static void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // What pasting over the whole field does: one edit.
    static void replaceText(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        field->insert(text);
    }

    MemoryPasteboard pasteboard;
    FakeHttpService http;
    ToolServices services;
    int backs = 0;
};
