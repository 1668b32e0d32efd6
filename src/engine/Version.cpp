// The build's version text; gives the engine library its first source file.
namespace engine {
const char* Version() { return PIPS_VERSION; }
}  // namespace engine
