// The tutorial marker "/Tutorial.xml": its existence means the tutorial has been completed, so
// the start goes to the hero selection instead of the tutorial.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class IDataFolder;
}

namespace game {

class All_Button;

class CheckTutorial : public engine::Component {
 public:
  explicit CheckTutorial(engine::IDataFolder& folder) : folder_(folder) {}

  engine::Ref<All_Button> all_Button;
  std::string path = "/Tutorial.xml";

  // Goes to "CharactersSelection" when the marker exists, else to "Tutorial" (after 1 s).
  void CheckLoad();
  // Writes the marker.
  void CreateFileTytorial();
  bool TutorialDone() const;

 private:
  engine::IDataFolder& folder_;
};

}  // namespace game
