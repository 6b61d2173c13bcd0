/*
 * Builds the program's shared objects for browser tests over an in-memory preferences store,
 * installed as the standard one while the fixture lives, and opens content views on them. The
 * constructor seeds the store, then builds the app state and settings from it; settings also take
 * the fake login item, taskbar and hot-key members.
 */
#pragma once

#include "app/AppState.h"
#include "platform/HotKeyBackend.h"
#include "app/SettingsStore.h"
#include "browser/ContentView.h"
#include "platform/LoginItem.h"
#include "platform/TaskbarPresence.h"
#include "platform/UserDefaults.h"
#include "tools/ToolRouter.h"

#include <QJsonArray>

#include <memory>

class NoLoginItem final : public LoginItemService {
public:
    LoginItemStatus status() const override { return LoginItemStatus::notRegistered; }
    std::optional<QString> registerItem() override { return std::nullopt; }
    std::optional<QString> unregisterItem() override { return std::nullopt; }
};

// The shared objects of the program over an in-memory preferences store, installed as the standard one.
struct BrowserFixture {
    explicit BrowserFixture(const QStringList& favorites = {"Word Counter", "Case Converter", "JSON Formatter",
                                                            "Color Converter"},
                            QJsonObject extra = {})
    {
        // These inserts overwrite any "favoriteNames" or "launchAtLogin" passed in extra.
        extra.insert("favoriteNames", QJsonArray::fromStringList(favorites));
        extra.insert("launchAtLogin", true);
        defaults = std::make_unique<MemoryUserDefaults>(extra);
        UserDefaults::setStandard(defaults.get());
        appState = std::make_unique<AppState>(*defaults);
        settings = std::make_unique<SettingsStore>(*defaults, loginItem, taskbar, hotKeys);
        ContentView::setAnimationsEnabled(false);
    }
    // The body runs before members are destroyed, so the standard store is cleared while it still
    // exists.
    ~BrowserFixture() { UserDefaults::setStandard(nullptr); }

    std::unique_ptr<ContentView> makeContentView()
    {
        // Each opened tool gets its screen from the router, with the back callback passed through.
        auto view = std::make_unique<ContentView>(*appState, *settings, [](const Tool& tool, std::function<void()> onBack) {
            return ToolRouter::toolView(tool, std::move(onBack));
        });
        view->resize(780, 520);
        view->show();
        return view;
    }

    // Declared before settings, so these fakes outlive the settings that refer to them.
    NoLoginItem loginItem;
    RecordingTaskbarPresence taskbar;
    NullHotKeyBackend hotKeys;
    std::unique_ptr<MemoryUserDefaults> defaults;
    std::unique_ptr<AppState> appState;
    std::unique_ptr<SettingsStore> settings;
};
