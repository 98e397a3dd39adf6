/*
 * Checks that lock_program_folder grants one lock per folder, reports another runner on a second
 * request, and frees the folder when the lock is released.
 */
#include "supervisor/single_instance.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace vudizoda {
namespace {

TEST(SingleInstance, OneSupervisorPerFolderAndTheLockGoesWithItsHolder) {
    QTemporaryDir one, two;
    const std::string a = one.path().toStdString(), b = two.path().toStdString();

    FolderLock first = lock_program_folder(a);
    ASSERT_TRUE(first.lock);
    EXPECT_FALSE(first.another_runs);

    // A second request for the same folder gets no lock and reports another runner.
    const FolderLock second = lock_program_folder(a);
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.another_runs);

    const FolderLock elsewhere = lock_program_folder(b);  // two boards, two folders
    EXPECT_TRUE(elsewhere.lock);

    // Resetting the lock releases the folder for a new holder.
    first.lock.reset();
    EXPECT_TRUE(lock_program_folder(a).lock);
}

TEST(SingleInstance, AFolderThatCannotBeOpenedDoesNotClaimAnotherCopyRuns) {
    const FolderLock none = lock_program_folder("/nonexistent/vudizoda-folder");
    // An unopenable folder gives neither a lock nor a claim that another copy runs.
    EXPECT_FALSE(none.lock);
    EXPECT_FALSE(none.another_runs);
}

}  // namespace
}  // namespace vudizoda
