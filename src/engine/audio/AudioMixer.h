// The mixer: named groups in a tree under "Master", each with a volume in dB, and exposed
// parameters that the settings screen sets by name. -80 dB and below is silence.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Linear gain of `decibels`: 10^(dB/20), and 0 at or below AudioMixer::kSilenceDb.
float DecibelsToGain(float decibels);

class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // Starts with the group "Master" at 0 dB.
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Adds group `name` under `parent` at 0 dB; false when the name is taken or the parent
    // does not exist.
    bool AddGroup(std::string_view name, std::string_view parent = "Master");
    bool HasGroup(std::string_view name) const;
    // Exposes the volume of `group` as parameter `parameter`; false when the group is unknown.
    bool ExposeParameter(std::string_view parameter, std::string_view group);
    // Sets an exposed parameter in dB (clamped to [-80, 20]); false when it is not exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    // The exposed parameter's value in dB; empty when it is not exposed.
    std::optional<float> GetFloat(std::string_view parameter) const;
    // Sets a group's own volume in dB (clamped); false when the group is unknown.
    bool SetGroupVolume(std::string_view group, float decibels);
    // The group's own volume in dB; empty when unknown.
    std::optional<float> GroupVolume(std::string_view group) const;
    // The group's gain multiplied down from Master; 0 for an unknown group.
    float EffectiveGain(std::string_view group) const;

private:
    struct Group {
        std::string parent;  // empty for Master
        float decibels = 0.0f;
    };
    std::map<std::string, Group, std::less<>> groups_;
    std::map<std::string, std::string, std::less<>> parameters_;  // parameter -> group
};

}  // namespace engine
