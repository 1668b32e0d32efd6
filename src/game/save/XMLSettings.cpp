/*
 * Carries the settings between the Settings record and its XML file. Loading makes sure a usable
 * file exists and then reads the values back from disk into the record; updating goes the other
 * way and rewrites the whole document from the record. Load first, because an update writes
 * whatever the record holds at that moment.
 */
#include "game/save/XMLSettings.h"

#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "game/data/Settings.h"
#include "game/save/XmlFileSupport.h"

namespace game {

namespace {
// The fallback covers only an absent element or attribute; a value that is present but not "true",
// such as "1", reads as false.
bool ReadFlag(const pugi::xml_document& doc, const char* element, const char* attribute, bool fallback) {
  auto node = doc.child("Settings").child(element);
  if (!node) return fallback;
  auto attr = node.attribute(attribute);
  if (!attr) return fallback;
  return ParseBool(attr.value());
}
}  // namespace

float XMLSettings::AllowedSpeed(float speed) {
  // Exact comparison works here because 0.5, 1, 1.5, 2 and 3 all have exact binary float forms;
  // 1.25 matches none and becomes 1.
  for (float allowed : kSpeeds)
    if (speed == allowed) return allowed;
  return 1.f;
}

void XMLSettings::ReadDisplay(engine::IDataFolder& folder, const std::string& path, Settings& settings) {
  auto doc = ReadXmlFile(folder, path);
  if (!doc) return;
  // A file from before these settings existed reads as their defaults.
  auto node = doc->child("Settings").child("Display");
  // Set before the Display element is checked, so a readable file without it resets both values,
  // while an unreadable file has already returned and leaves them alone.
  settings.Speed = 1.f;
  settings.HighContrast = false;
  if (!node) return;
  // A speed that is not one of the offered ones (a hand-edited file) falls back to 1x.
  settings.Speed = AllowedSpeed(node.attribute("Speed").as_float(1.f));
  if (auto contrast = node.attribute("HighContrast")) settings.HighContrast = ParseBool(contrast.value());
}

std::optional<pugi::xml_document> XMLSettings::ReadValid() const {
  auto doc = ReadXmlFile(folder_, path);
  if (!doc) return std::nullopt;
  auto root = doc->child("Settings");
  // pugixml answers a lookup on a missing node with another null handle, so the chain needs no
  // checks in between. Only the two audio attributes are required; a file without TutorFinished or
  // Display still counts as valid and is not set aside.
  if (!root || !root.child("Audio_Music").attribute("Music") || !root.child("Audio_Sound").attribute("Sound"))
    return std::nullopt;
  return doc;
}

void XMLSettings::Load_Settings() {
  // A file that exists but cannot be read as settings is kept aside and replaced by the default.
  if (folder_.Exists(path) && !ReadValid()) KeepBadFileAside(folder_, path, "is not a readable settings file");
  // Runs only while the file is missing, either from the start or because it was just moved aside,
  // and tries the write at most twice.
  for (int attempt = 0; attempt < 2 && !folder_.Exists(path); ++attempt) Creation_Settings();
  if (!folder_.Exists(path)) {
    engine::Log::Error(path + " could not be written; the settings stay at their defaults for this run");
    return;
  }
  Save_Settings();
}

void XMLSettings::Creation_Settings() {
  WriteDocument(true, true, false);
  settings.Music = true;
  settings.Sound = true;
  settings.TutorFinished = false;
  settings.Speed = 1.f;
  settings.HighContrast = false;
}

void XMLSettings::Save_Settings() {
  settings.Music = Music();
  settings.Sound = Sound();
  settings.TutorFinished = TutorFinished();
  ReadDisplay(folder_, path, settings);
}

void XMLSettings::Update_Settings() { WriteDocument(settings.Music, settings.Sound, settings.TutorFinished); }

// An unreadable file counts as music on, the same value Creation_Settings uses; Sound does
// likewise, and TutorFinished falls back to false.
bool XMLSettings::Music() const {
  auto doc = ReadXmlFile(folder_, path);
  return doc ? ReadFlag(*doc, "Audio_Music", "Music", true) : true;
}

bool XMLSettings::Sound() const {
  auto doc = ReadXmlFile(folder_, path);
  return doc ? ReadFlag(*doc, "Audio_Sound", "Sound", true) : true;
}

bool XMLSettings::TutorFinished() const {
  auto doc = ReadXmlFile(folder_, path);
  return doc ? ReadFlag(*doc, "TutorFinished", "TutorFinished", false) : false;
}

void XMLSettings::WriteDocument(bool music, bool sound, bool tutorFinished) {
  pugi::xml_document doc;
  auto root = doc.append_child("Settings");
  auto m = root.append_child("Audio_Music");
  m.append_attribute("Music") = BoolText(music);
  m.text() = "GlobalSettings";
  auto s = root.append_child("Audio_Sound");
  s.append_attribute("Sound") = BoolText(sound);
  s.text() = "GlobalSettings";
  auto t = root.append_child("TutorFinished");
  t.append_attribute("TutorFinished") = BoolText(tutorFinished);
  t.text() = "TutorFinished";
  auto d = root.append_child("Display");
  // Filtered on writing as well as on reading, so a record speed of 1.25 is stored as 1.
  d.append_attribute("Speed") = static_cast<double>(AllowedSpeed(settings.Speed));
  d.append_attribute("HighContrast") = BoolText(settings.HighContrast);
  if (auto st = folder_.WriteText(path, XmlToText(doc)); !st) engine::Log::Error(path + ": " + st.error());
}

}  // namespace game
