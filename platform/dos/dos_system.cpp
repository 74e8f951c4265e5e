// DOS's own services for its command interpreter: the environment block, the memory that
// programs hold and keep resident, and the console driver's switch.
#include "platform/dos_system.h"
#include "platform/core/machine.h"

namespace platform {

namespace {

internal::Machine& M() { return internal::TheMachine(); }

// The resident block of `owner` taken last; nullptr when there is none.
MemoryBlock* LastResident(const Text& owner) {
  std::vector<internal::HeldBlock>& memory = M().dos.memory;
  for (auto it = memory.rbegin(); it != memory.rend(); ++it) {
    if (it->block.resident && it->block.owner == owner) return &it->block;
  }
  return nullptr;
}

}  // namespace

std::vector<Text> ProgramEnvironment() { return M().run.environment; }

void SetProgramEnvironment(const std::vector<Text>& variables) { M().run.environment = variables; }

bool ProgramHasParent() { return M().run.level > 0; }

std::vector<MemoryBlock> MemoryBlocks() {
  std::vector<MemoryBlock> blocks;
  for (const internal::HeldBlock& held : M().dos.memory) blocks.push_back(held.block);
  return blocks;
}

void TakeMemory(const MemoryBlock& block) { M().dos.memory.push_back({block, M().run.level}); }

bool ResizeMemory(MemoryUse use, uint32_t bytes) {
  std::vector<internal::HeldBlock>& memory = M().dos.memory;
  for (auto it = memory.rbegin(); it != memory.rend(); ++it) {
    if (it->level == M().run.level && it->block.use == use && !it->block.resident) {
      it->block.bytes = bytes;
      return true;
    }
  }
  return false;
}

bool ResidentData(const Text& owner, Text& data) {
  const MemoryBlock* block = LastResident(owner);
  if (block == nullptr) return false;
  data = block->data;
  return true;
}

bool SetResidentData(const Text& owner, const Text& data) {
  MemoryBlock* block = LastResident(owner);
  if (block == nullptr) return false;
  block->data = data;
  return true;
}

void InstallAnsiConsole() { M().dos.console.ansi = true; }

bool AnsiConsoleInstalled() { return M().dos.console.ansi; }

namespace internal {

void FreeMemoryAbove(uint8_t level) {
  std::vector<HeldBlock>& memory = TheMachine().dos.memory;
  std::vector<HeldBlock> kept;
  for (HeldBlock& held : memory) {
    if (held.block.resident || held.level <= level) kept.push_back(std::move(held));
  }
  memory = std::move(kept);
}

}  // namespace internal

}  // namespace platform
