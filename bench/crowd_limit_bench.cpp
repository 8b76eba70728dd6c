// The yardstick of a crowd's physics step: the work a step cannot avoid, written as a plain loop
// over arrays (one per field), compiled -O2 without vectorising. Each step every human is pushed
// down to its speed limit, moved, drifted sideways after the ball by the critically damped
// follow, spun under angular drag and its spin limit, and tested against the ~30 gate and floor
// boxes near it through a uniform grid, counting the touches that begin. The crowd sits where the
// gates put it, in a band up to 5 units above a ball that falls at the humans' speed limit; the
// course starts again above the band when the ball has fallen through it. Counter
// ns_per_human_step: wall time per human per step, as BM_LevelSimCrowd reports the game's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "game/controller/Crowd.h"
#include "game/controller/FallHumanController.h"

namespace {

using Vantrel::Controller::FallHumanController;

constexpr float kStep = engine::World::kFixedDelta;
constexpr float kRadius = 0.4f;       // the human's trigger sphere
constexpr float kAngularDrag = 2.0f;  // the human template's
constexpr float kMaxSpin = FallHumanController::MAXIMUM_ROTATION_POWER;
constexpr float kCourseHeight = 600.0f;  // a stage's fall, top to goal
constexpr int kRows = 10;                // a row of three gates and, every other row, a floor
constexpr float kCellSize = 4.0f;
constexpr float kGridLeft = -12.0f;
constexpr int kColumns = 6;  // 24 units wide: the course and its walls
constexpr int kCellRows = static_cast<int>(kCourseHeight / kCellSize);

struct Box {
    float minX, minY, maxX, maxY;  // the course is flat in z: the crowd falls in the plane
};

// Gates 4 wide and 1 thick at x -4.8, 0, 4.8, a row every 60 units; a 14-wide floor below every
// other row.
std::vector<Box> Course() {
    std::vector<Box> boxes;
    for (int row = 0; row < kRows; ++row) {
        const float y = -30.0f - 60.0f * static_cast<float>(row);
        for (float x : {-4.8f, 0.0f, 4.8f}) boxes.push_back({x - 2, y - 0.5f, x + 2, y + 0.5f});
        if (row % 2 == 0) boxes.push_back({-7, y - 20.5f, 7, y - 19.5f});
    }
    return boxes;
}

// Which boxes each cell of the grid overlaps.
struct Grid {
    std::vector<std::vector<std::uint16_t>> cells;

    explicit Grid(const std::vector<Box>& boxes) : cells(kColumns * kCellRows) {
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            const Box& box = boxes[b];
            for (int row = RowOf(box.maxY + kRadius); row <= RowOf(box.minY - kRadius); ++row)
                for (int column = ColumnOf(box.minX - kRadius); column <= ColumnOf(box.maxX + kRadius); ++column)
                    cells[static_cast<std::size_t>(row * kColumns + column)].push_back(static_cast<std::uint16_t>(b));
        }
    }
    static int ColumnOf(float x) {
        return std::clamp(static_cast<int>(std::floor((x - kGridLeft) / kCellSize)), 0, kColumns - 1);
    }
    static int RowOf(float y) { return std::clamp(static_cast<int>(std::floor(-y / kCellSize)), 0, kCellRows - 1); }
    const std::vector<std::uint16_t>& At(float x, float y) const {
        return cells[static_cast<std::size_t>(RowOf(y) * kColumns + ColumnOf(x))];
    }
};

bool Touches(const Box& box, float x, float y) {
    const float dx = x - std::clamp(x, box.minX, box.maxX);
    const float dy = y - std::clamp(y, box.minY, box.maxY);
    return dx * dx + dy * dy <= kRadius * kRadius;
}

class PlainCrowd {
public:
    explicit PlainCrowd(int n) : boxes_(Course()), grid_(boxes_) {
        std::mt19937 random(1);
        std::uniform_real_distribution<float> shift(-FallHumanController::ADDED_SHIFT_RANGE,
                                                    FallHumanController::ADDED_SHIFT_RANGE);
        std::uniform_int_distribution<int> torque(-FallHumanController::MAXIMUM_ROTATION_POWER,
                                                  FallHumanController::MAXIMUM_ROTATION_POWER - 1);
        auto spin = [&] { return static_cast<float>(torque(random)) * 2.5f * kStep; };  // a sphere's inertia
        for (int i = 0; i < n; ++i) {
            x_.push_back(shift(random));
            y_.push_back(ballY_ + Vantrel::Controller::Crowd::AddedHumanRise(i));
            vy_.push_back(0);
            follow_.push_back(0);
            qw_.push_back(1), qx_.push_back(0), qy_.push_back(0), qz_.push_back(0);
            wx_.push_back(spin()), wy_.push_back(spin()), wz_.push_back(spin());
            touching_.push_back(-1);
        }
    }

    void Step() {
        ballY_ += FallHumanController::MAXSPEED_BEFORE_GOAL * kStep;
        const float ballX = std::sin(ballY_ * 0.05f) * 4.0f;  // the player steers from lane to lane
        const bool wrap = ballY_ < -kCourseHeight;
        if (wrap) ballY_ += kCourseHeight;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            if (vy_[i] > FallHumanController::MAXSPEED_BEFORE_GOAL)
                vy_[i] += FallHumanController::FALL_ACCERALATION * kStep;
            y_[i] += vy_[i] * kStep + (wrap ? kCourseHeight : 0.0f);
            x_[i] = Follow(x_[i], ballX, follow_[i], y_[i] - ballY_);
            Spin(i);
            const int touched = FirstTouched(x_[i], y_[i]);
            if (touched >= 0 && touched != touching_[i]) ++begins_;
            touching_[i] = touched;
        }
    }
    std::int64_t Begins() const { return begins_; }

private:
    // The game's smooth-damp towards the ball, slower the higher the human is above it.
    static float Follow(float x, float target, float& velocity, float height) {
        const float smoothTime = std::max(0.0001f, std::min(height, FallHumanController::MOVE_SPEED_CAP) *
                                                       FallHumanController::SMOOTH_TIME_FACTOR * kStep);
        const float omega = 2.0f / smoothTime;
        const float k = omega * kStep;
        const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        const float change = x - target;
        const float m = (velocity + omega * change) * kStep;
        velocity = (velocity - omega * m) * e;
        const float result = target + (change + m) * e;
        if ((target - x > 0.0f) == (result > target)) {
            velocity = 0.0f;
            return target;
        }
        return result;
    }

    // Angular drag, the spin limit, and the rotation turned by the spin over the step.
    void Spin(std::size_t i) {
        const float drag = 1.0f / (1.0f + kAngularDrag * kStep);
        float wx = wx_[i] * drag, wy = wy_[i] * drag, wz = wz_[i] * drag;
        const float length2 = wx * wx + wy * wy + wz * wz;
        if (length2 > kMaxSpin * kMaxSpin) {
            const float scale = kMaxSpin / std::sqrt(length2);
            wx *= scale, wy *= scale, wz *= scale;
        }
        wx_[i] = wx, wy_[i] = wy, wz_[i] = wz;
        const float h = 0.5f * kStep;
        const float qw = qw_[i], qx = qx_[i], qy = qy_[i], qz = qz_[i];
        float nw = qw - h * (wx * qx + wy * qy + wz * qz);
        float nx = qx + h * (wx * qw + wy * qz - wz * qy);
        float ny = qy + h * (wy * qw + wz * qx - wx * qz);
        float nz = qz + h * (wz * qw + wx * qy - wy * qx);
        const float norm = 1.0f / std::sqrt(nw * nw + nx * nx + ny * ny + nz * nz);
        qw_[i] = nw * norm, qx_[i] = nx * norm, qy_[i] = ny * norm, qz_[i] = nz * norm;
    }

    // The first box the human touches, or -1.
    int FirstTouched(float x, float y) const {
        int touched = -1;
        for (std::uint16_t b : grid_.At(x, y))
            if (Touches(boxes_[b], x, y)) {
                touched = b;
                break;
            }
        return touched;
    }

    std::vector<Box> boxes_;
    Grid grid_;
    float ballY_ = 0;
    std::int64_t begins_ = 0;
    std::vector<float> x_, y_, vy_, follow_;
    std::vector<float> qw_, qx_, qy_, qz_, wx_, wy_, wz_;
    std::vector<int> touching_;
};

void BM_CrowdStepLimit(benchmark::State& state) {
    const auto humans = state.range(0);
    PlainCrowd crowd(static_cast<int>(humans));
    for (int i = 0; i < 60; ++i) crowd.Step();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) crowd.Step();
    const std::chrono::duration<double, std::nano> wall = std::chrono::steady_clock::now() - start;
    state.counters["begins"] = static_cast<double>(crowd.Begins());
    state.counters["ns_per_human_step"] = wall.count() / static_cast<double>(state.iterations() * humans);
}
BENCHMARK(BM_CrowdStepLimit)->Arg(1000)->UseRealTime();

}  // namespace
