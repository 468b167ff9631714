/*
 * Base fixture that gives each engine test a temporary folder of its own and a reset process
 * state, and clears up both afterwards; a derived SetUp has to call this one first.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine::testing {

// Fresh process state and private folders for every test.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("varo-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run with the same process id and test name could have left files here.
    std::filesystem::remove_all(root_);
    Application::UseFolders(root_.string());
    ProcessState::ResetAll();
  }
  void TearDown() override {
    ProcessState::ResetAll();
    // With an error code passed in, a failed delete does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  static void Frames(int n, float dt = 1.0f / 60.0f) { Engine::Get().StepFrames(n, dt); }
  static LogSink& Log() { return LogSink::Get(); }

  std::filesystem::path root_;
};

}  // namespace engine::testing
