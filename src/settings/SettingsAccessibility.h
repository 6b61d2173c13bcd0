#pragma once

// Gives the settings' custom-drawn controls (the shortcut recorder, link and product rows) their
// roles and their press action for assistive technology. Safe to call more than once.
void installSettingsAccessibility();
