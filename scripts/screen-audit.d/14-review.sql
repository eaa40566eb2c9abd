-- Fifteen kinds caught and the review not yet asked for: the farm asks for it.
UPDATE etc_data_tovinka SET value = 'false' WHERE key = 'isFinishedReview';
UPDATE etc_data_tovinka SET type = 'AA', value = (
    WITH RECURSIVE kinds(no) AS (SELECT 1 UNION ALL SELECT no + 1 FROM kinds WHERE no < 15)
    SELECT group_concat(no || char(9) || '1' || char(9), char(10)) || char(10) FROM kinds)
    WHERE key = 'totalCapturedSheepCountByLevel';
