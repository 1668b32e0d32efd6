/*
 * Keeps a tree of volume groups and turns their decibel settings into linear gain. Volumes are set
 * by group or through a parameter name mapped to a group, and both ways end in the same clamped
 * store. The gain is worked out on each request, so a changed parent needs no update of its
 * children.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DecibelsToGain(float decibels) {
    if (decibels <= AudioMixer::kSilenceDb) return 0.0f;
    // Amplitude scale: -20 dB gives 0.1, 0 dB gives 1 and 20 dB gives 10.
    return static_cast<float>(std::pow(10.0, static_cast<double>(decibels) / 20.0));
}

AudioMixer::AudioMixer() { groups_.emplace("Master", Group{}); }

bool AudioMixer::AddGroup(std::string_view name, std::string_view parent) {
    // The parent must already exist, so no cycle can form.
    if (name.empty() || HasGroup(name) || !HasGroup(parent)) return false;
    groups_.emplace(std::string(name), Group{std::string(parent), 0.0f});
    return true;
}

bool AudioMixer::HasGroup(std::string_view name) const { return groups_.find(name) != groups_.end(); }

bool AudioMixer::ExposeParameter(std::string_view parameter, std::string_view group) {
    if (parameter.empty() || !HasGroup(group)) return false;
    // Exposing a parameter again points it at the new group.
    parameters_.insert_or_assign(std::string(parameter), std::string(group));
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto found = parameters_.find(parameter);
    return found != parameters_.end() && SetGroupVolume(found->second, decibels);
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    auto found = parameters_.find(parameter);
    if (found == parameters_.end()) return std::nullopt;
    return GroupVolume(found->second);
}

bool AudioMixer::SetGroupVolume(std::string_view group, float decibels) {
    auto found = groups_.find(group);
    if (found == groups_.end()) return false;
    // NaN would pass through clamp unchanged because its comparisons are false, so it is turned
    // into silence first.
    if (std::isnan(decibels)) decibels = kSilenceDb;
    found->second.decibels = std::clamp(decibels, kSilenceDb, kMaxDb);
    return true;
}

std::optional<float> AudioMixer::GroupVolume(std::string_view group) const {
    auto found = groups_.find(group);
    if (found == groups_.end()) return std::nullopt;
    return found->second.decibels;
}

float AudioMixer::EffectiveGain(std::string_view group) const {
    float gain = 1.0f;
    auto found = groups_.find(group);
    if (found == groups_.end()) return 0.0f;
    // Parents are fixed when a group is added, so this walk always ends at Master.
    while (found != groups_.end()) {
        // A group at -20 dB under Master at -20 dB gives 0.1 * 0.1 = 0.01; one silent ancestor
        // makes the result 0.
        gain *= DecibelsToGain(found->second.decibels);
        if (found->second.parent.empty()) break;
        found = groups_.find(found->second.parent);
    }
    return gain;
}

}  // namespace engine
