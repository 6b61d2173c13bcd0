#pragma once

#include <QObject>

#include <cstdint>
#include <optional>

// What the system offers for keys that work from any application. Key codes and modifiers arrive in
// the stored form (positional key code, Carbon-style modifier mask); a backend translates them.
class HotKeyBackend : public QObject {
    Q_OBJECT
public:
    using Ref = std::uint64_t;

    // Carbon-style modifier mask bits.
    static constexpr std::uint32_t cmdKey = 0x100;
    static constexpr std::uint32_t shiftKey = 0x200;
    static constexpr std::uint32_t optionKey = 0x800;
    static constexpr std::uint32_t controlKey = 0x1000;

    using QObject::QObject;

    // Whether the backend can tell us about presses at all (false: try again next time).
    virtual bool installHandler() = 0;
    // A reference on success; nothing when the system refused the combination.
    virtual std::optional<Ref> registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id) = 0;
    virtual void unregisterHotKey(Ref ref) = 0;
    // False where the session offers no way to listen for keys outside the program.
    virtual bool isAvailable() const { return true; }

signals:
    // A registered key went down (never for auto-repeat).
    void pressed(std::uint32_t id);
    // isAvailable() changed (a backend may learn it only after asking the system).
    void availabilityChanged();
};

// For sessions without any way to grab keys: every registration is refused.
class NullHotKeyBackend final : public HotKeyBackend {
    Q_OBJECT
public:
    using HotKeyBackend::HotKeyBackend;
    bool installHandler() override { return true; }
    std::optional<Ref> registerHotKey(std::uint32_t, std::uint32_t, std::uint32_t) override { return std::nullopt; }
    void unregisterHotKey(Ref) override {}
    bool isAvailable() const override { return false; }
};
